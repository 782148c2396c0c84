#include "platform/character/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathConstants.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace hopscape {

namespace {

// Normals at least this upright count as flat ground rather than a slope.
constexpr float FLAT = 0.9999f;
// Moves shorter than this (world units) are rounding, not motion.
constexpr float TINY = 1e-6f;
// How far past a one-way top a dropping cast looks again, world units.
constexpr float DROP_STEP = 1e-3f;
// A slope move may run into another slope or back onto flat ground: this many hand-overs at most.
constexpr int MAX_SLOPE_HAND_OVERS = 3;

}  // namespace

CharacterController::CharacterController(const CharacterControllerDef& def)
    : _def(def), _gravityActive(def.GravityActive), _collisionsOn(def.CollisionsOn) {
  SetMaximumSlopeAngle(def.MaximumSlopeAngle);
}

void CharacterController::Awake() {
  _physics = &World::Current().GetSystem<Physics2D>();
  _lastRecordedPosition = GetTransform().Position();
}

void CharacterController::SetMaximumSlopeAngle(float degrees) {
  _def.MaximumSlopeAngle = std::clamp(degrees, 0.0f, 89.0f);
  _minGroundNormalY = std::cos(_def.MaximumSlopeAngle * DEG_TO_RAD) - 1e-5f;
  _maxSlopeTan = std::tan(_def.MaximumSlopeAngle * DEG_TO_RAD);
}

void CharacterController::DropThroughOneWayPlatforms() {
  _dropUntil = Clock::Main().GameTime() + _def.DropThroughDuration;
}

bool CharacterController::DroppingThroughOneWayPlatforms() const { return Clock::Main().GameTime() < _dropUntil; }

Collider2D* CharacterController::StandingOn() const { return _standingOn.Get(); }

BoxCollider2D* CharacterController::Box() const {
  if (BoxCollider2D* box = _box.Get()) return box;
  // Looked up on demand: the box may be added after the controller.
  auto* box = GetGameObject().GetComponent<BoxCollider2D>();
  const_cast<CharacterController*>(this)->_box = box;
  return box;
}

void CharacterController::Teleport(Vector3 position) {
  GetTransform().SetPosition(position);
  _lastRecordedPosition = position;
  _standingOn = {};
  _state.IsGrounded = false;
  _state.JustGotGrounded = false;
  _state.IsOnSlope = false;
  _state.SlopeAngle = 0;
  _state.GroundNormal = {0, 1};
  if (_physics) _physics->SyncTransforms(GetGameObject(), _colliders);
}

void CharacterController::Reset() {
  _speed = {};
  _state = {};
  _standingOn = {};
  _gravityActive = _def.GravityActive;
  _collisionsOn = _def.CollisionsOn;
  _dropUntil = -1;
}

void CharacterController::Move(float deltaTime) {
  if (!IsActiveAndEnabled() || !(deltaTime > 0)) return;
  if (!_physics) _physics = &World::Current().GetSystem<Physics2D>();
  Transform& transform = GetTransform();
  const Vector3 start = transform.Position();
  _lastRecordedPosition = start;

  const bool wasGrounded = _state.IsGrounded;
  const Vector2 groundNormal = _state.GroundNormal;
  Collider2D* ground = wasGrounded ? _standingOn.Get() : nullptr;
  _state = {};
  _state.WasGroundedLastFrame = wasGrounded;
  _standingOn = {};

  // Constant acceleration over the frame, integrated exactly: the height a jump reaches does not
  // depend on the frame rate.
  const float dt = deltaTime;
  float ay = 0;
  if (_gravityActive) ay = _def.Gravity * (_speed.y < 0 ? _def.FallMultiplier : 1.0f);
  Vector2 delta{_speed.x * dt, _speed.y * dt + 0.5f * ay * dt * dt};
  _speed.y += ay * dt;
  if (_speed.y < -_def.MaxFallSpeed) {
    _speed.y = -_def.MaxFallSpeed;
    delta.y = std::max(delta.y, -_def.MaxFallSpeed * dt);
  }

  BoxCollider2D* box = _collisionsOn ? Box() : nullptr;
  if (!box || !box->Enabled()) {
    transform.SetPosition({start.x + delta.x, start.y + delta.y, start.z});
    _physics->SyncTransforms(GetGameObject(), _colliders);
    return;
  }

  const Bounds2D bounds = box->Bounds();
  const Vector2 origin = bounds.Center();
  _half = bounds.Extents();
  Vector2 center = origin;

  // Carried by what it stood on. Up and down first and without a cast, since a platform that
  // rose already overlaps the old box (and casts ignore what they start in).
  if (ground) {
    const Vector2 carry = ground->FrameDelta();
    center.y += carry.y;
    delta.x += carry.x;
  }

  // Walking on the ground (not launched upwards): follow the ground's slope and stay on it.
  const bool walking = wasGrounded && _speed.y <= 0;
  MoveHorizontally(center, delta.x, walking, groundNormal, 0);
  const float snap = walking ? std::fabs(delta.x) * _maxSlopeTan + 2 * _def.SkinWidth : 0.0f;
  MoveVertically(center, delta.y, snap);

  transform.SetPosition({start.x + (center.x - origin.x), start.y + (center.y - origin.y), start.z});
  _physics->SyncTransforms(GetGameObject(), _colliders);
  _state.JustGotGrounded = _state.IsGrounded && !wasGrounded;
}

RaycastHit2D CharacterController::CastBox(Vector2 center, Vector2 direction, float distance) const {
  const float skin = _def.SkinWidth;
  const Vector2 size{std::max(2 * (_half.x - skin), skin), std::max(2 * (_half.y - skin), skin)};
  const ContactFilter2D filter = ContactFilter2D::ForLayers(_def.PlatformMask, false);
  RaycastHit2D hit = _physics->BoxCast(center, size, direction, distance, filter);
  if (!hit || !hit.Collider->OneWay() || !DroppingThroughOneWayPlatforms()) return hit;
  // Dropping: look again from just inside the platform, which a cast then ignores.
  float travelled = 0;
  for (int i = 0; i < 4 && hit && hit.Collider->OneWay(); ++i) {
    travelled += hit.Distance + DROP_STEP;
    if (travelled >= distance) return {};
    hit = _physics->BoxCast(center + direction * travelled, size, direction, distance - travelled, filter);
  }
  if (hit) hit.Distance += travelled;
  return hit;
}

void CharacterController::HitWall(float direction) {
  (direction > 0 ? _state.IsCollidingRight : _state.IsCollidingLeft) = true;
  if (_speed.x * direction > 0) _speed.x = 0;
}

void CharacterController::MoveHorizontally(Vector2& center, float dx, bool onGround, Vector2 groundNormal, int depth) {
  if (std::fabs(dx) < TINY) return;
  if (onGround && groundNormal.y < FLAT && Walkable(groundNormal)) {
    MoveAlongSlope(center, dx, groundNormal, depth);
    return;
  }
  const float sign = dx > 0 ? 1.0f : -1.0f;
  const float length = std::fabs(dx);
  const RaycastHit2D hit = CastBox(center, {sign, 0}, length + _def.SkinWidth);
  if (!hit) {
    center.x += dx;
    return;
  }
  const float travel = std::clamp(hit.Distance - _def.SkinWidth, 0.0f, length);
  center.x += sign * travel;
  const float rest = length - travel;
  // A ramp met from the side is climbed, not a wall, on the ground and in the air alike.
  if (Walkable(hit.Normal) && hit.Normal.y < FLAT) {
    if (rest > TINY && depth < MAX_SLOPE_HAND_OVERS) MoveAlongSlope(center, sign * rest, hit.Normal, depth + 1);
    return;
  }
  HitWall(sign);
}

void CharacterController::MoveAlongSlope(Vector2& center, float dx, Vector2 normal, int depth) {
  // Along the surface, keeping the horizontal distance: up a ramp as fast as along the floor.
  const Vector2 along{dx, -dx * normal.x / normal.y};
  const float length = along.Magnitude();
  if (length < TINY) return;
  const Vector2 direction = along / length;
  const RaycastHit2D hit = CastBox(center, direction, length + _def.SkinWidth);
  if (!hit) {
    center += along;
    return;
  }
  const float travel = std::clamp(hit.Distance - _def.SkinWidth, 0.0f, length);
  center += direction * travel;
  const float restX = dx * (1.0f - travel / length);
  if (std::fabs(restX) < TINY) return;
  if (Walkable(hit.Normal)) {
    // The foot of the ramp (flat ground) or another ramp: go on along that.
    if (depth < MAX_SLOPE_HAND_OVERS) MoveHorizontally(center, restX, true, hit.Normal, depth + 1);
    return;
  }
  HitWall(dx > 0 ? 1.0f : -1.0f);
}

void CharacterController::MoveVertically(Vector2& center, float dy, float snap) {
  const float skin = _def.SkinWidth;
  if (dy > 0) {
    const RaycastHit2D hit = CastBox(center, {0, 1}, dy + skin);
    if (!hit) {
      center.y += dy;
      return;
    }
    center.y += std::clamp(hit.Distance - skin, 0.0f, dy);
    _state.IsCollidingAbove = true;
    if (_speed.y > 0) _speed.y = 0;
    return;
  }
  const float fall = -dy;
  const RaycastHit2D hit = CastBox(center, {0, -1}, std::max(fall, snap) + skin);
  if (hit && hit.Normal.y > 0) {
    // Slightly negative when a slope move left the box closer than the skin: back out of it.
    const float travel = std::max(hit.Distance - skin, -skin);
    if (travel <= fall || Walkable(hit.Normal)) {
      center.y -= travel;
      _state.IsCollidingBelow = true;
      if (_speed.y < 0) _speed.y = 0;
      if (Walkable(hit.Normal)) Ground(hit);
      return;
    }
  }
  center.y -= fall;
}

void CharacterController::Ground(const RaycastHit2D& hit) {
  _state.IsGrounded = true;
  _state.GroundNormal = hit.Normal;
  _state.IsOnSlope = hit.Normal.y < FLAT;
  _state.SlopeAngle = _state.IsOnSlope ? std::acos(std::clamp(hit.Normal.y, -1.0f, 1.0f)) / DEG_TO_RAD : 0.0f;
  _standingOn = hit.Collider;
}

}  // namespace hopscape
