#pragma once
// FormationLibrary: the eighteen named formations the random waves are built from, and the
// draw of one around a mean difficulty.

#include <vector>

#include "spawning/Formation.h"

namespace hopscape {

class FormationLibrary {
 public:
  /// Spread of the difficulty draw around the mean.
  static constexpr float DIFFICULTY_RADIUS = 2;

  /// The formations in table order.
  static const std::vector<Formation>& Formations();
  /// The formations of `difficulty` (1 to 6) in table order; empty for any other number.
  static const std::vector<Formation>& FormationsOfDifficulty(int difficulty);

  /// A copy of a formation whose difficulty is a bell-curve draw around `meanDifficulty`
  /// (radius 2, clamped to 1..6, rounded half to even), picked uniformly among that difficulty's.
  /// Raises std::invalid_argument for a mean that is not finite. Main thread only.
  static Formation GetRandomFormation(float meanDifficulty);
  /// `draw` rounded to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
  static int RoundDifficulty(float draw);
};

}  // namespace hopscape
