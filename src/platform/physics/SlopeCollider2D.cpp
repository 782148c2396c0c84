/*
 * Hands the ramp's settings to the shared collider base, and answers questions about the sloped
 * side from the collider's current shape instead of the stored local one.
 */
#include "platform/engine/MathConstants.h"
#include "platform/physics/SlopeCollider2D.h"

#include <algorithm>
#include <cmath>

namespace hopscape {

// A negative width or height counts as its absolute value, so it cannot flip the ramp.
SlopeCollider2D::SlopeCollider2D(const SlopeCollider2DDef& def)
    : Collider2D(physics_detail::LocalShape{physics_detail::ShapeKind::Slope, def.Offset,
                                            Vector2{std::fabs(def.Size.x), std::fabs(def.Size.y)}, def.RisesToRight}) {
  SetMaterial(def.IsTrigger, def.OneWay, def.Friction, def.Bounciness);
}

void SlopeCollider2D::SetRisesToRight(bool risesToRight) {
  auto local = Local();
  local.RisesToRight = risesToRight;
  SetLocal(local);
}

Vector2 SlopeCollider2D::SurfaceNormal() const { return CurrentShape().SlopeNormal; }

float SlopeCollider2D::AngleDegrees() const {
  const auto box = CurrentShape().Box;
  const Vector2 size = box.Max - box.Min;
  // A box without width is a vertical side, or a point at 0 degrees.
  if (size.x <= 0) return size.y > 0 ? 90.0f : 0.0f;
  return static_cast<float>(RadiansToDegreesD(std::atan2(size.y, size.x)));
}

float SlopeCollider2D::SurfaceHeightAt(float x) const {
  const auto s = CurrentShape();
  // The sloped side runs from Tri[1] to Tri[2]; interpolate along x.
  const Vector2 a = s.Tri[1];
  const Vector2 b = s.Tri[2];
  if (a.x == b.x) return std::max(a.y, b.y);
  // From (0, 0) to (4, 2), x = 1 gives t = 0.25 and height 0.5; x = 9 clamps to 2.
  const float t = std::clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f);
  return a.y + (b.y - a.y) * t;
}

}  // namespace hopscape
