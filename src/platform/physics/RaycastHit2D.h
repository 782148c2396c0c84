#pragma once
// RaycastHit2D: the first surface a ray or a moving box meets.

#include "platform/engine/Vector.h"

namespace hopscape {

class Collider2D;

struct RaycastHit2D {
  /// The collider hit; null when nothing was hit.
  Collider2D* Collider = nullptr;
  /// Where the surfaces meet, world units. For a box cast it is the middle of the touching part
  /// of a flat face, or the touching corner of the box on a slope.
  Vector2 Point;
  /// Unit normal of the surface hit, pointing out of it (towards the caster).
  Vector2 Normal;
  /// Position of the ray's origin or the box's centre at the moment of contact, world units.
  Vector2 Centroid;
  /// Distance travelled before contact, world units.
  float Distance = 0;
  /// Distance as a fraction of the cast's length, 0 to 1.
  float Fraction = 0;

  explicit operator bool() const { return Collider != nullptr; }
};

}  // namespace hopscape
