#include "spawning/RandomMode.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Random.h"

namespace hopscape {

float RandomMode::BellCurveRandom(float min, float max, float center, float radius) {
  if (std::isnan(min) || std::isnan(max) || std::isnan(center) || std::isnan(radius))
    throw std::invalid_argument("BellCurveRandom: an argument is not a number");
  if (min > max) throw std::invalid_argument("BellCurveRandom: min is above max");
  // One draw per statement: the order of the draws is part of the result.
  const float u1 = EngineRandom::Value();
  const float u2 = EngineRandom::Value();
  float p = u1 * u2;
  if (EngineRandom::Value() > 0.5f) p = -p;
  return std::clamp(center + p * radius, min, max);
}

}  // namespace hopscape
