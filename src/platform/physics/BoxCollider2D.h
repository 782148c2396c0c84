#pragma once
// BoxCollider2D: an axis-aligned rectangle; the usual stage block, hit box and trigger area.

#include "platform/physics/Collider2D.h"

namespace hopscape {

/// What a designer sets on a box.
struct BoxCollider2DDef {
  /// Centre relative to the object's position, local units.
  Vector2 Offset{};
  /// Width and height, local units.
  Vector2 Size{1, 1};
  /// Reports overlaps instead of blocking.
  bool IsTrigger = false;
  /// One-way platform (see Collider2D::OneWay).
  bool OneWay = false;
  /// Friction coefficient, 0 = ice.
  float Friction = 0.4f;
  /// Restitution, 0 to 1.
  float Bounciness = 0;
};

class BoxCollider2D final : public Collider2D {
 public:
  explicit BoxCollider2D(const BoxCollider2DDef& def = {});
};

}  // namespace hopscape
