#pragma once
// AngleToVector: a direction from an angle in degrees, counter-clockwise from +x.

#include <cmath>

#include "platform/engine/Vector.h"

namespace hopscape {

/// Degrees to radians as the game has always converted (single precision).
inline constexpr float DegreesToRadians = 0.017453292f;

/// (cos a, sin a, 0) with a = `degrees` x DegreesToRadians: a unit vector in the stage plane.
inline Vector3 AngleToVector(float degrees) {
  const float a = degrees * DegreesToRadians;
  return {std::cos(a), std::sin(a), 0.0f};
}

}  // namespace hopscape
