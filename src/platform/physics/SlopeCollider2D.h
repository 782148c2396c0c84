#pragma once
// SlopeCollider2D: a ramp. A right triangle filling its box: the bottom is flat, one side is
// vertical and the sloped side climbs from the low corner to the top of the vertical side. A
// character walks up the sloped side; its angle is atan(height / width).

#include "platform/physics/Collider2D.h"

namespace hopscape {

/// What a designer sets on a ramp.
struct SlopeCollider2DDef {
  /// Centre of the ramp's box relative to the object's position, local units.
  Vector2 Offset{};
  /// Width and height of the ramp's box, local units.
  Vector2 Size{1, 1};
  /// The high side is at the right (+x); false puts it at the left.
  bool RisesToRight = true;
  /// Reports overlaps instead of blocking.
  bool IsTrigger = false;
  /// One-way ramp: only its sloped top blocks, from above.
  bool OneWay = false;
  /// Friction coefficient, 0 = ice.
  float Friction = 0.4f;
  /// Restitution, 0 to 1.
  float Bounciness = 0;
};

class SlopeCollider2D final : public Collider2D {
 public:
  explicit SlopeCollider2D(const SlopeCollider2DDef& def = {});

  /// Whether the high side is at +x in the object's local frame.
  bool RisesToRight() const { return Local().RisesToRight; }
  void SetRisesToRight(bool risesToRight);

  /// Outward unit normal of the sloped side where the object is now (points up and away from
  /// the high side; mirrored with a negative scale).
  Vector2 SurfaceNormal() const;
  /// Angle of the sloped side from the horizontal, degrees (0 to 90).
  float AngleDegrees() const;
  /// Height of the sloped side at world x, clamped to the ramp's extent, world units.
  float SurfaceHeightAt(float x) const;
};

}  // namespace hopscape
