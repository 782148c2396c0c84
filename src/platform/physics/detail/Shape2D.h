#pragma once
// World-space outlines of colliders and the tests between them: overlap (separating axes),
// penetration (the axis of least overlap) and sweeps (the time a moving box first touches a
// shape). Every shape is an axis-aligned box or a right triangle with axis-aligned legs, so the
// only axes ever needed are x, y and the sloped side's normal.
//
// Overlap is strict (touching edges do not overlap); point containment is inclusive.

#include <cstdint>

#include "platform/engine/Vector.h"

namespace hopscape::physics_detail {

/// An axis-aligned box in world units.
struct Aabb {
  Vector2 Min;
  Vector2 Max;

  constexpr Vector2 Center() const { return (Min + Max) * 0.5f; }
  constexpr Vector2 Extents() const { return (Max - Min) * 0.5f; }
  constexpr bool Overlaps(const Aabb& o) const {
    return Min.x < o.Max.x && o.Min.x < Max.x && Min.y < o.Max.y && o.Min.y < Max.y;
  }
  constexpr Aabb Inflated(float margin) const {
    return {{Min.x - margin, Min.y - margin}, {Max.x + margin, Max.y + margin}};
  }
  constexpr Aabb Translated(Vector2 d) const { return {Min + d, Max + d}; }
  static constexpr Aabb Union(const Aabb& a, const Aabb& b) {
    return {{a.Min.x < b.Min.x ? a.Min.x : b.Min.x, a.Min.y < b.Min.y ? a.Min.y : b.Min.y},
            {a.Max.x > b.Max.x ? a.Max.x : b.Max.x, a.Max.y > b.Max.y ? a.Max.y : b.Max.y}};
  }
  friend constexpr bool operator==(const Aabb&, const Aabb&) = default;
};

enum class ShapeKind : std::uint8_t { Box, Slope };

/// A collider's outline in world space.
struct WorldShape {
  ShapeKind Kind = ShapeKind::Box;
  /// The box itself, or the triangle's bounding box.
  Aabb Box;
  /// Triangle corners (slopes only); Tri[1] and Tri[2] end the sloped side.
  Vector2 Tri[3];
  /// Outward unit normal of the sloped side (slopes only).
  Vector2 SlopeNormal;
};

/// A box of centre `center` and half size `half` (not negative).
inline WorldShape BoxShape(Vector2 center, Vector2 half) {
  WorldShape s;
  s.Kind = ShapeKind::Box;
  s.Box = {center - half, center + half};
  return s;
}
/// The right triangle inside `box` whose right angle sits at the corner (cornerRight ? max.x :
/// min.x, cornerTop ? max.y : min.y); the sloped side joins the two neighbouring corners.
WorldShape SlopeShape(const Aabb& box, bool cornerRight, bool cornerTop);

/// Strict overlap of two shapes.
bool Overlap(const WorldShape& a, const WorldShape& b);
/// Whether `p` lies inside or on the outline.
bool ContainsPoint(const WorldShape& shape, Vector2 p);

/// How deep two overlapping shapes are in each other.
struct Penetration {
  /// Unit direction to push `a` out of `b` along the axis of least overlap.
  Vector2 Normal;
  /// Overlap along Normal, world units (> 0).
  float Depth = 0;
};
/// The least-overlap separation of `a` from `b`; false when they do not overlap.
bool Penetrate(const WorldShape& a, const WorldShape& b, Penetration& out);

/// When a moving box first touches a shape.
struct Sweep {
  /// Fraction of the translation at contact, 0 to 1.
  float Fraction = 0;
  /// Unit normal of the surface touched, pointing out of the target towards the box.
  Vector2 Normal;
};
/// Moves `box` (it may be a point: zero size) by `translation` and reports the first contact with
/// `target`. A box that overlaps the target at the start never reports it: casts find what they
/// move into, not what they start inside.
bool SweepBox(const Aabb& box, Vector2 translation, const WorldShape& target, Sweep& out);

/// The point where a box swept to its contact position touches `target` (see RaycastHit2D::Point).
Vector2 ContactPoint(const Aabb& boxAtContact, const WorldShape& target, Vector2 normal);

}  // namespace hopscape::physics_detail
