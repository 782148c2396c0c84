#include "progression/Scores.h"

#include <cmath>

namespace hopscape {

std::int32_t Scores::MStoS(std::int32_t scoreMS) { return scoreMS / 1000; }

// Float forms work in double so the float's exact value is scaled, with no second rounding.
std::int32_t Scores::MStoS(float scoreMS) {
  return static_cast<std::int32_t>(std::floor(static_cast<double>(scoreMS) / 1000.0));
}

std::int32_t Scores::StoMS(std::int32_t scoreSeconds) { return scoreSeconds * 1000; }

std::int32_t Scores::StoMS(float scoreSeconds) {
  return static_cast<std::int32_t>(std::floor(static_cast<double>(scoreSeconds) * 1000.0));
}

}  // namespace hopscape
