#pragma once
// Catmull-Rom splines: the smooth curve through a list of points that path tweens follow. Each
// stretch between two neighbouring points takes an equal share of the parameter, so speed along the
// curve varies with the spacing of the points.

#include <span>

#include "platform/engine/Vector.h"

namespace hopscape {

/// The point at `t` (0 = first point, 1 = last point, clamped) of the Catmull-Rom spline through
/// `points`. The ends are shaped by mirroring the second and the second-to-last points. One point
/// gives itself; no points give the origin.
Vector3 CatmullRom(std::span<const Vector3> points, float t);

}  // namespace hopscape
