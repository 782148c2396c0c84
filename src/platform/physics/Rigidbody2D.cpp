/*
 * Gives gameplay access to a body whose live values are kept in the physics world's state.
 * Enabling registers the component there, and _slot is then non-negative; getters read the world's
 * body while it is registered and _def otherwise. Setters write _def first, then the body if there
 * is one, so a setting made while disabled is kept. Changes that can affect motion mostly wake the
 * body as well, since a sleeping one would otherwise not respond. Forces and torques need a
 * registered, simulated, dynamic body and are dropped otherwise.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/MathConstants.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics2D.h"

namespace hopscape {

Rigidbody2D::Rigidbody2D(const Rigidbody2DDef& def) : _def(def) {
  // Written as !(Mass > 0) so that NaN is refused too; infinity needs the isfinite test.
  if (!(def.Mass > 0) || !std::isfinite(def.Mass)) throw std::invalid_argument("Rigidbody2D: mass must be above 0");
}

// Covers a body that is still registered when it is freed; the slot test skips one that has
// already left.
Rigidbody2D::~Rigidbody2D() {
  if (_system && _slot >= 0) _system->_state.RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  _system = &World::Current().GetSystem<Physics2D>();
  _system->_state.AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (_system && _slot >= 0) _system->_state.RemoveBody(*this);
}

// While the body is in a world its settings live there, dense with the other bodies; the
// component's own copy holds them while it is out.
BodyType Rigidbody2D::Type() const { return _slot >= 0 ? _system->_state.BodyOf(*this).Type : _def.Type; }
bool Rigidbody2D::Simulated() const { return _slot >= 0 ? _system->_state.BodyOf(*this).Simulated : _def.Simulated; }
Vector2 Rigidbody2D::Velocity() const { return _slot >= 0 ? _system->_state.BodyOf(*this).Velocity : _def.Velocity; }
float Rigidbody2D::AngularVelocity() const { return _slot >= 0 ? _system->_state.BodyOf(*this).AngularVelocity : _def.AngularVelocity; }
float Rigidbody2D::Mass() const { return _slot >= 0 ? _system->_state.BodyOf(*this).Mass : _def.Mass; }
float Rigidbody2D::GravityScale() const { return _slot >= 0 ? _system->_state.BodyOf(*this).GravityScale : _def.GravityScale; }
float Rigidbody2D::LinearDamping() const { return _slot >= 0 ? _system->_state.BodyOf(*this).LinearDamping : _def.LinearDamping; }
float Rigidbody2D::AngularDamping() const { return _slot >= 0 ? _system->_state.BodyOf(*this).AngularDamping : _def.AngularDamping; }
bool Rigidbody2D::CanSleep() const { return _slot >= 0 ? _system->_state.BodyOf(*this).CanSleep : _def.CanSleep; }
bool Rigidbody2D::FreezeRotation() const { return _slot >= 0 ? _system->_state.BodyOf(*this).FreezeRotation : _def.FreezeRotation; }

void Rigidbody2D::SetType(BodyType type) {
  _def.Type = type;
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  // Setting the type it already has leaves a pending move target and the sleep state alone.
  if (b.Type == type) return;
  b.Type = type;
  // An inverse mass of 0 makes a body immovable to impulses: mass 2 gives 0.5 when dynamic and 0
  // when kinematic or static.
  b.InverseMass = type == BodyType::Dynamic ? 1.0f / b.Mass : 0.0f;
  if (type == BodyType::Static) {
    b.Velocity = {};
    b.AngularVelocity = 0;
  }
  // A target left by MovePosition was meant for the old type, so it must not survive the change.
  b.HasMoveTarget = false;
  _system->_state.Wake(b);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  _def.Simulated = simulated;
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  if (b.Simulated == simulated) return;
  // The flag is stored before the world is told, so that the world finds the new value on the
  // body.
  b.Simulated = simulated;
  _system->_state.BodySimulationChanged(_slot);
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  _def.Velocity = velocity;
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  if (b.Type == BodyType::Static) return;
  b.Velocity = velocity;
  _system->_state.Wake(b);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  _def.AngularVelocity = degreesPerSecond;
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  if (b.Type == BodyType::Static) return;
  b.AngularVelocity = degreesPerSecond;
  _system->_state.Wake(b);
}

void Rigidbody2D::SetMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) throw std::invalid_argument("Rigidbody2D::SetMass: mass must be above 0");
  _def.Mass = mass;
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  b.Mass = mass;
  // Kept in step with Mass, because impulses use the inverse: mass 4 gives 0.25. Bodies that are
  // not dynamic stay at 0 whatever their mass.
  b.InverseMass = b.Type == BodyType::Dynamic ? 1.0f / mass : 0.0f;
}

void Rigidbody2D::SetGravityScale(float scale) {
  _def.GravityScale = scale;
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  b.GravityScale = scale;
  _system->_state.Wake(b);
}

void Rigidbody2D::SetLinearDamping(float damping) {
  // Negative damping would add speed instead of removing it, so -1 is stored as 0. The body takes
  // the clamped value from _def.
  _def.LinearDamping = std::max(damping, 0.0f);
  if (_slot >= 0) _system->_state.BodyOf(*this).LinearDamping = _def.LinearDamping;
}

void Rigidbody2D::SetAngularDamping(float damping) {
  _def.AngularDamping = std::max(damping, 0.0f);
  if (_slot >= 0) _system->_state.BodyOf(*this).AngularDamping = _def.AngularDamping;
}

void Rigidbody2D::SetCanSleep(bool canSleep) {
  _def.CanSleep = canSleep;
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  b.CanSleep = canSleep;
  // A body that may no longer sleep must be woken now; allowing sleep again leaves its state as it
  // is.
  if (!canSleep) _system->_state.Wake(b);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  _def.FreezeRotation = freeze;
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  b.FreezeRotation = freeze;
  // Stops the present spin at once; unfreezing later does not bring it back.
  if (freeze) b.AngularVelocity = 0;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode mode) {
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  if (!b.Simulated || b.Type != BodyType::Dynamic) return;
  // Force mode adds to a sum kept on the body and leaves the velocity alone here. The other mode
  // changes velocity immediately: (6, 0) on a body of mass 2 adds (3, 0).
  if (mode == ForceMode::Force)
    b.Force += force;
  else
    b.Velocity += force * b.InverseMass;
  _system->_state.Wake(b);
}

void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  if (!b.Simulated || b.Type != BodyType::Dynamic || b.FreezeRotation) return;
  if (mode == ForceMode::Force) {
    b.Torque += torque;
  } else {
    // Torque times inverse inertia is in radians per second, while AngularVelocity is in degrees
    // per second: a change of 0.5 rad/s adds about 28.6.
    b.AngularVelocity += torque * _system->_state.InverseInertia(b) * RAD_TO_DEG;
  }
  _system->_state.Wake(b);
}

// Takes one of three paths: out of the world it writes the transform directly, keeping z; a
// simulated kinematic body gets a target; any other body is teleported.
void Rigidbody2D::MovePosition(Vector2 position) {
  if (_slot < 0) {
    auto& t = GetTransform();
    const Vector3 p = t.Position();
    t.SetPosition({position.x, position.y, p.z});
    return;
  }
  auto& b = _system->_state.BodyOf(*this);
  if (b.Type == BodyType::Kinematic && b.Simulated) {
    // Only records the target, so Position still gives the old place when this returns. A second
    // call before the target is used replaces the first.
    b.MoveTarget = position;
    b.HasMoveTarget = true;
    return;
  }
  _system->_state.TeleportBody(b, position);
}

Vector2 Rigidbody2D::Position() const {
  if (_slot >= 0) return _system->_state.BodyOf(*this).Position;
  const Vector3 p = GetTransform().Position();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
  if (_slot >= 0) return _system->_state.BodyOf(*this).Angle;
  return GetTransform().EulerAngles().z;
}

bool Rigidbody2D::IsAwake() const { return _slot >= 0 && _system->_state.BodyOf(*this).Awake; }

void Rigidbody2D::WakeUp() {
  if (_slot >= 0) _system->_state.Wake(_system->_state.BodyOf(*this));
}

// Clears speed and gathered force along with the awake flag, so that nothing left from before acts
// when the body wakes. Bodies that are not dynamic are left untouched.
void Rigidbody2D::Sleep() {
  if (_slot < 0) return;
  auto& b = _system->_state.BodyOf(*this);
  if (b.Type != BodyType::Dynamic) return;
  b.Awake = false;
  b.SleepTime = 0;
  b.Velocity = {};
  b.AngularVelocity = 0;
  b.Force = {};
  b.Torque = 0;
}

}  // namespace hopscape
