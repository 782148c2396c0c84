#pragma once
// RoundEnd: the "EndRound" script. Checks a signed round end against the recorded round and, in
// one store transaction, awards XP (score, first round of the day, new season high score, each
// reported challenge, the all-three bonus), moves the level, writes the read-only data and posts
// the board scores and their statistics. A retry of an accepted end answers the stored result
// and awards nothing.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/Store.h"
#include "title/ChallengeRewardTable.h"
#include "title/LevelTable.h"

namespace hopscape::server {

/// The rules a round end is judged by: server settings and title data.
struct RoundEndRules {
  std::string Salt;
  bool WallClockCheck = true;
  std::int64_t WallClockAllowanceMs = 5000;
  std::int64_t ChallengeDayToleranceSeconds = 2 * 86400;
  std::int32_t XpPerScoreSecond = 1;
  std::int32_t XpFirstRoundOfDay = 50;
  std::int32_t XpNewSeasonHighScore = 25;
  const LevelTable* Levels = nullptr;
  const ChallengeRewardTable* ChallengeRewards = nullptr;
  std::string SeasonName;
};

/// The "EndRound" argument, read and range-checked by the API.
struct RoundEndRequest {
  std::string RoundId;
  std::int32_t ScoreMs = 0;
  double TimeZoneOffset = 0;
  std::int32_t Device = 0;
  std::vector<std::int32_t> Challenges;
  std::int32_t ChallengeDay = 0;
  std::int32_t Signature = 0;
};

/// A round end the script refuses; `Name` is the script error's name.
class RoundEndRejected : public std::runtime_error {
 public:
  RoundEndRejected(std::string name, const std::string& message) : std::runtime_error(message), Name(std::move(name)) {}
  std::string Name;
};

/// Item id whose hash stands for the classic skin in the "EquippedSkin" statistics.
inline constexpr const char* CLASSIC_SKIN_ITEM_ID = "playerskin_classic";

/// Runs the round end for `playerId` at `nowUs` and returns the answer (the script's return
/// value). Throws RoundEndRejected.
nlohmann::ordered_json EndRound(Store& store, const RoundEndRules& rules, const std::string& playerId,
                                const RoundEndRequest& request, std::int64_t nowUs);

}  // namespace hopscape::server
