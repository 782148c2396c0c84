/*
 * Answers the two leaderboard calls: a page from a given position, and a window around the
 * session's player. Both turn the statistic's name into a board key with BoardFor(), read a run of
 * entries from the store and let EntriesJson() shape the rows.
 */
#include <algorithm>

#include "api/ApiError.h"
#include "api/Fields.h"
#include "api/GameApi.h"
#include "api/PlayerInfo.h"

namespace hopscape::server {

namespace {
// Also bounds the store reads of one call: a row can cost an account read and a statistics read,
// so 100 rows cost up to 200.
constexpr int MAX_RESULTS = 100;

nlohmann::ordered_json EntriesJson(Store& store, const std::vector<BoardEntry>& entries, const std::string& statistic,
                                   const ProfileParts& parts, std::int64_t currentDay) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const BoardEntry& entry : entries) {
    const std::string name = entry.DisplayName.value_or(GameApi::DefaultDisplayName(entry.PlayerId));
    nlohmann::ordered_json row = {{"Position", entry.Position},
                                  {"StatValue", entry.ScoreMs},
                                  {"StatisticName", statistic},
                                  {"PlayerId", entry.PlayerId},
                                  {"DisplayName", name}};
    // A profile is added only when some part of it was asked for. The account is read from the
    // store only for parts the board entry cannot supply; if it is not found, the profile is built
    // from the id and name alone.
    if (parts.DisplayName || parts.Statistics || parts.AvatarUrl || parts.Created || parts.LastLogin ||
        parts.LinkedAccounts) {
      Account account;
      account.PlayerId = entry.PlayerId;
      account.DisplayName = name;
      if (parts.Created || parts.LastLogin || parts.LinkedAccounts) {
        if (auto stored = store.GetAccount(entry.PlayerId)) {
          account = *stored;
          account.DisplayName = name;
        }
      }
      std::map<std::string, std::int32_t> statistics;
      if (parts.Statistics) statistics = store.GetStatistics(entry.PlayerId, currentDay);
      row["Profile"] = ProfileJson(account, parts, statistics);
    }
    list.push_back(row);
  }
  return list;
}
}  // namespace

// The daily board is keyed by the current UTC day, so the same name leads to a new board after
// midnight UTC. The season's board has the fixed day 0.
BoardKey GameApi::BoardFor(const std::string& statistic) const {
  if (statistic == "Daily") return {"Daily", _clock.UtcDay()};
  if (statistic == _titleData.SeasonName) return {statistic, 0};
  throw ApiError::BadParam("no leaderboard is named \"" + statistic + "\" (\"Daily\" or \"" + _titleData.SeasonName +
                           "\")");
}

nlohmann::ordered_json GameApi::GetLeaderboard(const ApiRequest& request) {
  const Fields f(request.Body);
  const std::string statistic = f.String("StatisticName", 1, 64);
  const std::int64_t start = f.Int("StartPosition", 0, 100'000'000, 0);
  const int max = static_cast<int>(f.Int("MaxResultsCount", 1, MAX_RESULTS, 10));
  const ProfileParts parts = ProfileParts::FromJson(f.Object("ProfileConstraints"));
  const BoardKey board = BoardFor(statistic);
  return {{"Leaderboard", EntriesJson(_store, _store.Top(board, start, max), statistic, parts, _clock.UtcDay())}};
}

nlohmann::ordered_json GameApi::GetLeaderboardAroundPlayer(const ApiRequest& request) {
  const Fields f(request.Body);
  const std::string statistic = f.String("StatisticName", 1, 64);
  const int max = static_cast<int>(f.Int("MaxResultsCount", 1, MAX_RESULTS, 10));
  const ProfileParts parts = ProfileParts::FromJson(f.Object("ProfileConstraints"));
  const BoardKey board = BoardFor(statistic);
  std::vector<BoardEntry> entries;
  // A player without an entry on this board gets an empty list, not an error.
  if (const auto mine = _store.EntryOf(board, request.PlayerId)) {
    // The player stands in the middle of the window (nearer its end when there are fewer
    // players above than half the window).
    const std::int64_t first = std::max<std::int64_t>(0, mine->Position - (max - 1) / 2);
    // With max = 5 and position 20, first is 20 - 2 = 18 and the window reaches to 22. At position
    // 1 the result would be -1, so it is raised to 0.
    entries = _store.Top(board, first, max);
  }
  return {{"Leaderboard", EntriesJson(_store, entries, statistic, parts, _clock.UtcDay())}};
}

}  // namespace hopscape::server
