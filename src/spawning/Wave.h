#pragma once
// Wave: the formations of one random wave, easiest first, and their summed difficulty.

#include <vector>

#include "spawning/Formation.h"

namespace hopscape {

struct Wave {
  /// Sum of the formations' difficulties.
  int TotalDifficulty = 0;
  /// Ascending difficulty.
  std::vector<Formation> Formations;
};

}  // namespace hopscape
