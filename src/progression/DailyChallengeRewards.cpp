/*
 * Turns the title data's reward object into a map from text key to XP and answers lookups from it.
 * A refused member does not stop the read: it is listed as a problem for the caller to log, and a
 * later lookup of its key gives 0. The GetReward overloads narrow a tracker to its definition,
 * then to its difficulty, and end in the same Lookup as the bonus.
 */
#include "progression/DailyChallengeRewards.h"

#include <limits>

#include "platform/engine/Log.h"
#include "progression/AbstractChallengeModel.h"
#include "progression/DailyChallengeDefinition.h"

namespace hopscape {

DailyChallengeRewards DailyChallengeRewards::FromJson(const nlohmann::json& value) {
  DailyChallengeRewards rewards;
  if (!value.is_object()) {
    rewards._problems.push_back(std::string("the value must be an object of XP amounts, not ") + value.type_name());
    return rewards;
  }
  for (const auto& [key, amount] : value.items()) {
    // Compared in 64 bits before it is narrowed, so 3000000000 is refused rather than wrapped; a
    // fraction such as 50.5 is refused too.
    if (amount.is_number_integer() && amount.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        amount.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max())
      rewards._rewards[key] = static_cast<std::int32_t>(amount.get<std::int64_t>());
    else
      rewards._problems.push_back("\"" + key + "\" must be a whole number, not " + amount.type_name());
  }
  return rewards;
}

std::int32_t DailyChallengeRewards::Lookup(const std::string& key) const {
  const auto it = _rewards.find(key);
  if (it != _rewards.end()) return it->second;
  // The amount only feeds displays and analytics: the challenge itself goes on.
  Log::Warning("DailyChallengeRewards: no reward \"" + key + "\" in the title data; counting it as 0 XP");
  return 0;
}

std::int32_t DailyChallengeRewards::GetReward(int difficulty) const { return Lookup(std::to_string(difficulty)); }

std::int32_t DailyChallengeRewards::GetReward(const DailyChallengeDefinition& definition) const {
  return GetReward(definition.Difficulty);
}

std::int32_t DailyChallengeRewards::GetReward(const AbstractChallengeModel& challenge) const {
  return GetReward(challenge.Definition);
}

std::int32_t DailyChallengeRewards::GetBonusReward() const { return Lookup("Bonus"); }

}  // namespace hopscape
