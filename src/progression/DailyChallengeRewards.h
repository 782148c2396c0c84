#pragma once
// DailyChallengeRewards: the XP of a completed challenge by difficulty and of the all-three bonus,
// from the title data. The server pays them; the game only shows them and reports them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hopscape {

class AbstractChallengeModel;
struct DailyChallengeDefinition;

class DailyChallengeRewards {
 public:
  /// Reads the title-data value "DailyChallengeRewards" ({"1": xp, "2": xp, "3": xp, "Bonus": xp}).
  /// Members that are not whole numbers are left out and named in Problems().
  static DailyChallengeRewards FromJson(const nlohmann::json& value);

  /// XP under the difficulty's decimal text; 0 (with a warning) when the title data lacks it.
  std::int32_t GetReward(int difficulty) const;
  std::int32_t GetReward(const DailyChallengeDefinition& definition) const;
  std::int32_t GetReward(const AbstractChallengeModel& challenge) const;
  /// XP under "Bonus"; 0 (with a warning) when the title data lacks it.
  std::int32_t GetBonusReward() const;

  const std::vector<std::string>& Problems() const { return _problems; }

 private:
  std::int32_t Lookup(const std::string& key) const;

  std::map<std::string, std::int32_t> _rewards;
  std::vector<std::string> _problems;
};

}  // namespace hopscape
