#pragma once
// AngleToVector: a direction from an angle in degrees, counter-clockwise from +x.

#include <cmath>

#include "platform/engine/MathConstants.h"
#include "platform/engine/Vector.h"

namespace hopscape {

// The game has always converted with 0.017453292f: the same float.
static_assert(DEG_TO_RAD == 0.017453292f);

/// (cos a, sin a, 0) with a = `degrees` x DEG_TO_RAD: a unit vector in the stage plane.
inline Vector3 AngleToVector(float degrees) {
  const float a = degrees * DEG_TO_RAD;
  return {std::cos(a), std::sin(a), 0.0f};
}

}  // namespace hopscape
