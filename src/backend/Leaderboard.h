#pragma once
// Leaderboard: reads the two boards the server's round ends post to, both ranked by the round
// score in milliseconds: "Daily" and the season board named by the title data. The game only reads
// them; each query owns its own completion, so several may be outstanding at once.

#include <optional>
#include <string>
#include <vector>

#include "core/AsyncSvc.h"
#include "platform/backend/BackendTypes.h"

namespace hopscape {

class Leaderboard : public AsyncSvc {
 public:
  static constexpr const char* DAILY_LEADERBOARD_NAME = "Daily";
  static constexpr int SMALL_PAGE_SIZE = 1;
  static constexpr int LARGE_PAGE_SIZE = 100;

  enum class TimeScope : int { Season = 0, Daily = 1 };

  const std::string& CurrentSeasonLeaderboardName() const { return _currentSeasonName; }
  std::string CurrentSeasonScoreDateTimeStatName() const { return _currentSeasonName + " DateTime"; }
  std::string CurrentSeasonSkinStatName() const { return _currentSeasonName + " EquippedSkin"; }

  /// Up to `amount` entries from the 0-based position `offset`, in rank order; none when the
  /// backend refused.
  Task<std::optional<std::vector<PlayerLeaderboardEntry>>> GetLeaderboardEntries(int offset, int amount,
                                                                                 TimeScope scope);
  /// A page of LARGE_PAGE_SIZE entries from `offset`.
  Task<std::optional<std::vector<PlayerLeaderboardEntry>>> GetLeaderboard(int offset, TimeScope scope);
  /// The board's first entry, as a list of at most one.
  Task<std::optional<std::vector<PlayerLeaderboardEntry>>> GetHighScore(TimeScope scope);
  /// The player's own entry; none when the player has no score there or the backend refused.
  Task<std::optional<PlayerLeaderboardEntry>> GetMyEntry(TimeScope scope);

  /// The statistic of a scope: the season's name for Season, "Daily" for anything else.
  std::string StatisticName(TimeScope scope) const;

 protected:
  void LoadData() override;

 private:
  static Task<void> RunLoad(std::shared_ptr<Leaderboard> self);

  std::string _currentSeasonName;
};

}  // namespace hopscape
