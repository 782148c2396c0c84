#pragma once
// Rect: an axis-aligned rectangle given by a corner and a size. Which corner and which units
// belong to the user: a sprite's area in its picture (pixels, from the top-left, y down), a
// camera's viewport (normalised, from the bottom-left, y up), the screen's safe area (pixels,
// from the bottom-left).

#include "platform/engine/Vector.h"

namespace hopscape {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  /// The corner at (x, y).
  constexpr Vector2 Position() const { return {x, y}; }
  constexpr Vector2 Size() const { return {width, height}; }
  /// The corner at (x + width, y + height).
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True when `p` lies inside or on the edge.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  /// The rectangle from `min` to `max`.
  static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace hopscape
