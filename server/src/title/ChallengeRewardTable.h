#pragma once
// ChallengeRewardTable: the typed "DailyChallengeRewards" title data: XP per challenge difficulty
// and the bonus for completing all three of a day.

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace hopscape::server {

class ChallengeRewardTable {
 public:
  /// Reads {"1": xp, "2": xp, "3": xp, "Bonus": xp}: exactly these keys, whole numbers from 0 to
  /// 1,000,000. Throws std::invalid_argument naming the problem.
  static ChallengeRewardTable FromJson(const nlohmann::json& value);

  /// XP of a challenge of `difficulty` (1 to 3).
  std::int32_t ForDifficulty(int difficulty) const { return _byDifficulty.at(static_cast<std::size_t>(difficulty - 1)); }
  std::int32_t Bonus() const { return _bonus; }

 private:
  std::array<std::int32_t, 3> _byDifficulty{};
  std::int32_t _bonus = 0;
};

}  // namespace hopscape::server
