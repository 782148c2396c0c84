#pragma once
// Scores: a round's score in milliseconds (as the round timer and the backend hold it) against
// whole seconds (as the player sees it).

#include <cstdint>

namespace hopscape {

class Scores {
 public:
  Scores() = delete;

  /// Whole seconds of `scoreMS`, rounded toward zero.
  static std::int32_t MStoS(std::int32_t scoreMS);
  /// Whole seconds of `scoreMS`, rounded down.
  static std::int32_t MStoS(float scoreMS);
  /// `scoreSeconds` in milliseconds.
  static std::int32_t StoMS(std::int32_t scoreSeconds);
  /// `scoreSeconds` in milliseconds, rounded down.
  static std::int32_t StoMS(float scoreSeconds);
};

}  // namespace hopscape
