#pragma once

#include <cstdint>

namespace hopscape {

/// One challenge award of a round end, as the server granted it.
struct DailyChallengeReward {
  /// Difficulty of the challenge paid (1 to 3); BONUS_DIFFICULTY for the all-three bonus.
  std::int32_t Difficulty = 0;
  std::int32_t Xp = 0;

  static constexpr std::int32_t BONUS_DIFFICULTY = -1;
};

}  // namespace hopscape
