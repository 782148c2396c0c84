#pragma once
// Rigidbody2D: makes its object move under physics. A dynamic body falls with gravity, is pushed
// by forces and impulses, and collides with solid colliders (including other bodies') through the
// colliders on its own object; a kinematic body moves by its velocity and pushes dynamic ones
// without being pushed; a static body never moves. Collisions move bodies without turning them:
// rotation follows the angular velocity and is only for show (spin rubs off on what the body
// touches, in proportion to the friction).
//
// The body takes part while the component is enabled on an active object. With simulation off
// it stands still and its colliders leave the physics world (no queries, no triggers).
// A body at rest falls asleep (stops moving exactly) and wakes when pushed, when something near
// it moves or leaves, or when its object is moved by hand.

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace hopscape {

class Physics2D;
namespace physics_detail {
class PhysicsWorld;
}

enum class BodyType { Dynamic, Kinematic, Static };

/// How AddForce and AddTorque apply their amount.
enum class ForceMode {
  /// A force (newtons, newton-metres) acting over one physics step (1/50 s).
  Force,
  /// An impulse (newton-seconds): changes the velocity at once by amount / mass.
  Impulse,
};

/// What a designer sets on a body.
struct Rigidbody2DDef {
  BodyType Type = BodyType::Dynamic;
  /// Simulation on: the body moves and its colliders take part.
  bool Simulated = true;
  /// Kilograms, above 0.
  float Mass = 1;
  /// Multiplies the world's gravity for this body.
  float GravityScale = 1;
  /// Per second: velocity shrinks by a factor 1 / (1 + damping x dt) each step.
  float LinearDamping = 0;
  /// Per second, as LinearDamping, for the angular velocity.
  float AngularDamping = 0.05f;
  /// Initial velocity, world units per second.
  Vector2 Velocity{};
  /// Initial angular velocity, degrees per second (counter-clockwise positive).
  float AngularVelocity = 0;
  /// False keeps the body awake (and paying for its step) even at rest.
  bool CanSleep = true;
  /// Keeps the rotation still whatever the torque.
  bool FreezeRotation = false;
};

class Rigidbody2D final : public Component {
 public:
  explicit Rigidbody2D(const Rigidbody2DDef& def = {});
  ~Rigidbody2D() override;

  BodyType Type() const;
  void SetType(BodyType type);
  bool Simulated() const;
  /// Switches simulation on or off; off makes the body's colliders leave the world (their
  /// trigger overlaps end with exit notifications).
  void SetSimulated(bool simulated);

  /// World units per second.
  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  /// Degrees per second, counter-clockwise positive.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// Kilograms.
  float Mass() const;
  /// Sets the mass; raises std::invalid_argument unless it is above 0 and finite.
  void SetMass(float mass);
  float GravityScale() const;
  void SetGravityScale(float scale);
  float LinearDamping() const;
  void SetLinearDamping(float damping);
  float AngularDamping() const;
  void SetAngularDamping(float damping);
  bool CanSleep() const;
  void SetCanSleep(bool canSleep);
  bool FreezeRotation() const;
  void SetFreezeRotation(bool freeze);

  /// Pushes the body (dynamic and simulated only; ignored otherwise). A Force acts over the next
  /// physics step; an Impulse changes the velocity now. Wakes the body.
  void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
  /// Turns the body: a torque (N m) over the next step, or an angular impulse, about its centre.
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  /// Kinematic bodies: moves to `position` (world units) over the next physics step, carrying
  /// and pushing dynamic bodies on the way. Other bodies: placed there at once.
  void MovePosition(Vector2 position);
  /// World position of the body, world units.
  Vector2 Position() const;
  /// Rotation about z, degrees.
  float Rotation() const;

  bool IsAwake() const;
  void WakeUp();
  /// Puts the body to sleep now (velocities become 0).
  void Sleep();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  friend class physics_detail::PhysicsWorld;

  Rigidbody2DDef _def;  // the settings while out of the world; the world's copy rules while in
  Physics2D* _system = nullptr;
  int _slot = -1;
};

}  // namespace hopscape
