#pragma once
// CharacterController: moves a character kinematically through the stage with box casts of its
// own BoxCollider2D (on the same object). It never pushes or is pushed by bodies; it collides
// with the solid colliders on its platform mask, never with triggers.
//
// A move (Move, once per frame, driven by the Character) goes:
//   1. record where the character stands (LastRecordedPosition);
//   2. gravity (scaled by the fall multiplier while falling) and the fall-speed limit;
//   3. carried by what it stood on (the collider's FrameDelta: moving platforms);
//   4. horizontal: a cast along x; a walkable slope turns the move along its surface, anything
//      else is a wall (IsCollidingLeft / IsCollidingRight, horizontal speed zeroed);
//   5. vertical: a cast along y; below, a walkable surface grounds it; above, a ceiling stops
//      the rise. While it walks on the ground it is held to it over ramp tops and down ramps;
//   6. the transform is written and its colliders synced, so hit-box queries later in the frame
//      see where it is.
// Casts use the box shrunk by SkinWidth on every side and stop SkinWidth short, so the box never
// starts a cast inside a surface (which casts ignore): no tunnelling, and no sticking to walls
// or snagging on the seams of floor tiles.
//
// One-way platforms block only from above, as the physics casts do; DropThroughOneWayPlatforms
// lets the character fall through them for a while.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"

namespace hopscape {

class BoxCollider2D;
class Collider2D;
class Physics2D;

/// What a designer tunes on a controller.
struct CharacterControllerDef {
  /// Vertical acceleration, world units per second squared (negative pulls down).
  float Gravity = -30.0f;
  /// Multiplies Gravity while the character moves down (snappier falls), 1 or more.
  float FallMultiplier = 1.0f;
  /// Fastest fall, world units per second (positive).
  float MaxFallSpeed = 25.0f;
  /// Steepest slope walked on, degrees from the horizontal; steeper ones are walls.
  float MaximumSlopeAngle = 50.0f;
  /// Gap kept between the box and what it touches, world units.
  float SkinWidth = 0.02f;
  /// Layers whose solid colliders block the character.
  LayerMask PlatformMask = LayerMask::Of(Layers::PLATFORMS) | LayerMask::Of(Layers::DEFAULT);
  /// Gravity applies (see SetGravityActive).
  bool GravityActive = true;
  /// Collisions apply (see CollisionsOn).
  bool CollisionsOn = true;
  /// How long DropThroughOneWayPlatforms lasts, seconds of game time.
  float DropThroughDuration = 0.25f;
};

/// What the latest move found. Reset at the start of every move.
struct CharacterControllerState {
  /// Standing on a walkable surface.
  bool IsGrounded = false;
  /// Grounded now and not at the end of the previous move: true for exactly one move.
  bool JustGotGrounded = false;
  /// Whether it was grounded at the end of the previous move.
  bool WasGroundedLastFrame = false;
  /// Moved into something on that side this move.
  bool IsCollidingLeft = false;
  bool IsCollidingRight = false;
  bool IsCollidingAbove = false;
  bool IsCollidingBelow = false;
  /// Standing on a slope (not flat ground).
  bool IsOnSlope = false;
  /// Angle of the ground stood on, degrees (0 on flat ground or in the air).
  float SlopeAngle = 0;
  /// Unit normal of the ground stood on; straight up in the air.
  Vector2 GroundNormal{0, 1};

  /// Colliding on any side.
  bool HasCollisions() const { return IsCollidingLeft || IsCollidingRight || IsCollidingAbove || IsCollidingBelow; }
};

class CharacterController final : public Component {
 public:
  explicit CharacterController(const CharacterControllerDef& def = {});

  // Forces. A "force" is the character's velocity, world units per second: setting one replaces
  // that component of the velocity, adding one adds to it. They apply from the next move.

  /// The velocity of the latest move (after gravity and collisions), world units per second.
  Vector2 Speed() const { return _speed; }
  void SetForce(Vector2 force) { _speed = force; }
  void SetHorizontalForce(float x) { _speed.x = x; }
  void SetVerticalForce(float y) { _speed.y = y; }
  void AddForce(Vector2 force) { _speed += force; }
  void AddHorizontalForce(float x) { _speed.x += x; }
  void AddVerticalForce(float y) { _speed.y += y; }

  // Gravity.

  bool GravityActive() const { return _gravityActive; }
  /// Switches gravity on or off; off keeps the vertical speed as it is.
  void SetGravityActive(bool active) { _gravityActive = active; }
  /// World units per second squared, negative pulls down.
  float Gravity() const { return _def.Gravity; }
  void SetGravity(float gravity) { _def.Gravity = gravity; }
  float FallMultiplier() const { return _def.FallMultiplier; }
  void SetFallMultiplier(float multiplier) { _def.FallMultiplier = multiplier; }
  /// World units per second, positive.
  float MaxFallSpeed() const { return _def.MaxFallSpeed; }
  void SetMaxFallSpeed(float speed) { _def.MaxFallSpeed = speed; }

  // Collisions.

  bool CollisionsEnabled() const { return _collisionsOn; }
  /// Moves with collisions again from the next move.
  void CollisionsOn() { _collisionsOn = true; }
  /// Moves through everything from the next move (the state then reads no contact).
  void CollisionsOff() { _collisionsOn = false; }
  LayerMask PlatformMask() const { return _def.PlatformMask; }
  void SetPlatformMask(LayerMask mask) { _def.PlatformMask = mask; }
  /// Degrees from the horizontal.
  float MaximumSlopeAngle() const { return _def.MaximumSlopeAngle; }
  void SetMaximumSlopeAngle(float degrees);
  /// World units.
  float SkinWidth() const { return _def.SkinWidth; }
  /// Falls through one-way platforms for DropThroughDuration seconds of game time from now.
  void DropThroughOneWayPlatforms();
  /// Whether one-way platforms are ignored now.
  bool DroppingThroughOneWayPlatforms() const;

  // State.

  const CharacterControllerState& State() const { return _state; }
  /// Where the character stood when its latest move began: the end of the previous frame once
  /// this frame's move has run. World units.
  Vector3 LastRecordedPosition() const { return _lastRecordedPosition; }
  /// The collider stood on at the end of the latest move, or null.
  Collider2D* StandingOn() const;
  /// The box the controller moves (a BoxCollider2D on its object), or null.
  BoxCollider2D* Box() const;

  /// Places the character at `position` (world units) at once, without collisions: its colliders
  /// are synced, LastRecordedPosition becomes it, and it stands on nothing until the next move.
  void Teleport(Vector3 position);
  /// Velocity zero, no contacts, gravity and collisions back to their designed settings.
  void Reset();

  /// Moves the character for `deltaTime` seconds (the Character calls this once per frame; tests
  /// and tools may call it directly). Does nothing while the component is disabled.
  void Move(float deltaTime);

 protected:
  void Awake() override;

 private:
  RaycastHit2D CastBox(Vector2 center, Vector2 direction, float distance) const;
  void MoveHorizontally(Vector2& center, float dx, bool onGround, Vector2 groundNormal, int depth);
  void MoveAlongSlope(Vector2& center, float dx, Vector2 normal, int depth);
  void HitWall(float direction);
  void MoveVertically(Vector2& center, float dy, float snap);
  bool Walkable(Vector2 normal) const { return normal.y >= _minGroundNormalY; }
  void Ground(const RaycastHit2D& hit);

  CharacterControllerDef _def;
  Vector2 _speed;
  bool _gravityActive;
  bool _collisionsOn;
  float _minGroundNormalY;
  float _maxSlopeTan;  // of the steepest walkable slope: how far a walker may step down per unit across
  double _dropUntil = -1;
  CharacterControllerState _state;
  Vector3 _lastRecordedPosition;
  Ref<Collider2D> _standingOn;
  Ref<BoxCollider2D> _box;
  Physics2D* _physics = nullptr;
  Physics2D::ColliderTree _colliders;  // its object's colliders, as the physics last found them
  Vector2 _half;  // half the box's size this move, world units
};

}  // namespace hopscape
