/*
 * Holds a collider's settings and passes each change on to the physics world it has joined.
 * Enabling finds the current world's Physics2D and adds the collider; while it is registered,
 * _proxy is the index of its record in that system's state. Code that needs the record first tests
 * _system and _proxy, so the settings can also be changed while the collider is out of the world.
 * Outlines come from the transform, while the attached body and frame movement come from the
 * record.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics2D.h"

namespace hopscape {

using physics_detail::LocalShape;
using physics_detail::WorldShape;

Collider2D::~Collider2D() {
  // Normally gone already (OnDisable); this covers an object freed without its callbacks.
  if (_system && _proxy >= 0) _system->_state.RemoveCollider(*this, false);
}

void Collider2D::OnEnable() {
  _system = &World::Current().GetSystem<Physics2D>();
  _system->_state.AddCollider(*this);
}

// _system stays set here, so it alone does not show that the collider is registered; the _proxy
// test does.
void Collider2D::OnDisable() {
  if (_system && _proxy >= 0) _system->_state.RemoveCollider(*this, true);
}

void Collider2D::Changed() {
  if (_system && _proxy >= 0) _system->_state.ColliderChanged(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
  _local.Offset = offset;
  Changed();
}

// Size (-2, 3) is stored as (2, 3), which keeps the box's minimum corner from passing its maximum.
void Collider2D::SetSize(Vector2 size) {
  _local.Size = {std::fabs(size.x), std::fabs(size.y)};
  Changed();
}

void Collider2D::SetIsTrigger(bool trigger) {
  _isTrigger = trigger;
  Changed();
}

void Collider2D::SetOneWay(bool oneWay) {
  _oneWay = oneWay;
  Changed();
}

// Pairs combine friction as sqrt(a * b), so a negative value is raised to 0 to keep the root real.
void Collider2D::SetFriction(float friction) {
  _friction = std::max(friction, 0.0f);
  Changed();
}

void Collider2D::SetBounciness(float bounciness) {
  _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
  Changed();
}

void Collider2D::SetLocal(const LocalShape& local) {
  _local = local;
  _local.Size = {std::fabs(local.Size.x), std::fabs(local.Size.y)};
  Changed();
}

// Sets all four before the single Changed call, so the world never sees half of a new material.
void Collider2D::SetMaterial(bool trigger, bool oneWay, float friction, float bounciness) {
  _isTrigger = trigger;
  _oneWay = oneWay;
  _friction = std::max(friction, 0.0f);
  _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
  Changed();
}

int Collider2D::Layer() const { return GetGameObject().Layer(); }

WorldShape Collider2D::CurrentShape() const {
  // The world's copy while nothing above the collider has moved since the world read it (the
  // usual case: a character's controller reads its colliders after every move).
  if (_system && _proxy >= 0)
    if (const WorldShape* kept = _system->_state.KeptShape(static_cast<std::uint32_t>(_proxy), GetTransform())) return *kept;
  // Reached when out of the world or when no kept shape is available; built afresh from the
  // transform.
  return physics_detail::BuildShape(_local, physics_detail::ReadPose(GetTransform()));
}

Bounds2D Collider2D::Bounds() const {
  const WorldShape s = CurrentShape();
  return {s.Box.Min, s.Box.Max};
}

bool Collider2D::OverlapPoint(Vector2 point) const { return physics_detail::ContainsPoint(CurrentShape(), point); }

bool Collider2D::InWorld() const {
  return _system && _proxy >= 0 && _system->_state._proxies[static_cast<std::size_t>(_proxy)].InWorld;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  if (!_system || _proxy < 0) return nullptr;
  const int body = _system->_state._proxies[static_cast<std::size_t>(_proxy)].Body;
  // A negative body index means the collider moves with no body.
  return body >= 0 ? _system->_state._bodies[static_cast<std::size_t>(body)].Component : nullptr;
}

Vector2 Collider2D::FrameDelta() const {
  if (!_system || _proxy < 0) return {};
  return _system->_state._proxies[static_cast<std::size_t>(_proxy)].FrameDelta;
}

}  // namespace hopscape
