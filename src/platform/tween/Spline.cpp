/*
 * Picks the stretch of the curve that t falls in and evaluates a cubic from the two points around
 * it and their outer neighbours.
 */
#include "platform/tween/Spline.h"

#include <algorithm>
#include <cmath>

namespace hopscape {

Vector3 CatmullRom(std::span<const Vector3> points, float t) {
  const std::size_t n = points.size();
  if (n == 0) return {};
  if (n == 1 || t <= 0) return points.front();
  if (t >= 1) return points.back();
  const float x = t * static_cast<float>(n - 1);
  // Four points at t = 0.5 give x = 1.5, so segment 1 and s = 0.5. The cap keeps segment + 1 a
  // valid index should x round up to n - 1.
  const std::size_t segment = std::min(static_cast<std::size_t>(x), n - 2);
  const float s = x - static_cast<float>(segment);
  const Vector3& p1 = points[segment];
  const Vector3& p2 = points[segment + 1];
  const Vector3 p0 = segment > 0 ? points[segment - 1] : p1 * 2 - p2;
  const Vector3 p3 = segment + 2 < n ? points[segment + 2] : p2 * 2 - p1;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (p1 * 2 + (p2 - p0) * s + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * s2 + (p1 * 3 - p0 - p2 * 3 + p3) * s3) * 0.5f;
}

}  // namespace hopscape
