#pragma once
// Bounds2D: an axis-aligned rectangle of the stage, in world units.

#include "platform/engine/Vector.h"

namespace hopscape {

struct Bounds2D {
  /// Lower-left corner, world units.
  Vector2 Min;
  /// Upper-right corner, world units.
  Vector2 Max;

  /// Middle of the rectangle.
  constexpr Vector2 Center() const { return (Min + Max) * 0.5f; }
  /// Width and height.
  constexpr Vector2 Size() const { return Max - Min; }
  /// Half the size.
  constexpr Vector2 Extents() const { return (Max - Min) * 0.5f; }
  /// The rectangle of `center` and `size` (world units).
  static constexpr Bounds2D FromCenterSize(Vector2 center, Vector2 size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  friend constexpr bool operator==(const Bounds2D&, const Bounds2D&) = default;
};

}  // namespace hopscape
