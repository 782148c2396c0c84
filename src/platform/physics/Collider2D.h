#pragma once
// Collider2D: the base of the stage's solid and trigger shapes. A collider takes part in the
// physics world while it is enabled and its object is active: it joins when enabled and leaves
// when disabled, and leaving ends its trigger overlaps with exit notifications at once. Its layer
// is its object's layer. Shapes are axis-aligned: the object's own rotation is ignored, its
// position and lossy scale are used (a negative scale mirrors the offset).
//
// The physics world reads where colliders are at the start of each frame's physics phase and
// after a SyncTransforms call; changing a collider's own settings (offset, size, flags) takes
// effect at once.

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/detail/Pose.h"

namespace hopscape {

class Physics2D;
class Rigidbody2D;
namespace physics_detail {
class PhysicsWorld;
}

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  /// Centre of the shape relative to the object's position, local units (scaled with the object).
  Vector2 Offset() const { return _local.Offset; }
  void SetOffset(Vector2 offset);
  /// Width and height, local units (scaled with the object; the sign of the scale is ignored).
  Vector2 Size() const { return _local.Size; }
  /// Sets the size; negative components are taken as their absolute value.
  void SetSize(Vector2 size);
  /// A trigger reports overlaps and never blocks bodies.
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  /// One-way platform: blocks only what comes down onto its upward-facing surface from above;
  /// bodies and casts pass through it from below and from the sides. Bodies ignore the flag on a
  /// collider that itself moves with a dynamic body.
  bool OneWay() const { return _oneWay; }
  void SetOneWay(bool oneWay);
  /// Friction coefficient against bodies sliding on it (0 = ice); pairs combine as sqrt(a * b).
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  /// Restitution, 0 (no bounce) to 1; pairs take the larger.
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);

  /// The object's layer.
  int Layer() const;
  /// World bounds where the object is now (read from its transform on each call, enabled or not).
  Bounds2D Bounds() const;
  /// Whether `point` (world units) lies inside or on the shape where the object is now.
  bool OverlapPoint(Vector2 point) const;

  /// Whether the collider takes part in the physics world now: enabled on an active object, and
  /// not on a body whose simulation is off.
  bool InWorld() const;
  /// The body this collider moves with (a Rigidbody2D on the same object), or null.
  Rigidbody2D* AttachedRigidbody() const;
  /// How far the shape's centre moved between the two most recent frames' physics phases,
  /// world units (what a character standing on it is carried by).
  Vector2 FrameDelta() const;

 protected:
  explicit Collider2D(const physics_detail::LocalShape& local) : _local(local) {}

  void OnEnable() override;
  void OnDisable() override;

  /// The world outline where the object is now.
  physics_detail::WorldShape CurrentShape() const;
  void SetLocal(const physics_detail::LocalShape& local);
  const physics_detail::LocalShape& Local() const { return _local; }
  void SetMaterial(bool trigger, bool oneWay, float friction, float bounciness);

 private:
  friend class Physics2D;
  friend class physics_detail::PhysicsWorld;
  void Changed();

  physics_detail::LocalShape _local;
  bool _isTrigger = false;
  bool _oneWay = false;
  float _friction = 0.4f;
  float _bounciness = 0;
  Physics2D* _system = nullptr;
  int _proxy = -1;
};

}  // namespace hopscape
