/*
 * Loads the current season's name from the cloud title data and then queries the season and daily
 * boards. The load waits for the cloud service and fails if that failed or no name is found. The
 * page queries share one request routine, while the player's own entry uses a separate request
 * centred on the player. A query whose request fails yields an empty optional, not an exception.
 */
#include "backend/Leaderboard.h"

#include "backend/BackendAwait.h"
#include "backend/Cloud.h"
#include "backend/User.h"
#include "platform/backend/IBackendClient.h"
#include "platform/engine/Log.h"

namespace hopscape {

void Leaderboard::LoadData() { RunLoad(Svc::Share<Leaderboard>()); }

// Holding the shared pointer keeps the service alive while the coroutine is suspended.
Task<void> Leaderboard::RunLoad(std::shared_ptr<Leaderboard> self) {
  Log::Info("Leaderboard::LoadData");
  const Task<bool> cloud = Cloud::WaitUntilLoaded();
  co_await cloud.Done();
  // Result() is read only after the task is known to have succeeded.
  if (!cloud.IsCompletedSuccessfully() || !cloud.Result()) {
    Log::Warning("Leaderboard: unable to load. Cloud startup failed.");
    self->AsyncLoadFailed();
    co_return;
  }
  const auto& titleData = Svc::Get<Cloud>().RawTitleData();
  const auto season = titleData.find("CurrentSeason");
  // The value is JSON text: a season file holds a JSON string.
  std::string name;
  if (season != titleData.end()) {
    // Parsing without exceptions: the quoted text "S1" yields S1, while a bare S1 is not valid
    // JSON and is used as it stands. So is any JSON value other than a string.
    const auto parsed = nlohmann::json::parse(season->second, nullptr, false);
    name = parsed.is_string() ? parsed.get<std::string>() : season->second;
  }
  if (name.empty()) {
    Log::Warning("Leaderboard: the title data names no current season");
    self->AsyncLoadFailed();
    co_return;
  }
  // Set before the load completes, so whoever waits for the load finds the name in place.
  self->_currentSeasonName = name;
  self->AsyncCompleteLoad();
}

// Until a load has succeeded, the season's name is empty.
std::string Leaderboard::StatisticName(TimeScope scope) const {
  return scope == TimeScope::Season ? _currentSeasonName : DAILY_LEADERBOARD_NAME;
}

Task<std::optional<std::vector<PlayerLeaderboardEntry>>> Leaderboard::GetLeaderboardEntries(int offset, int amount,
                                                                                            TimeScope scope) {
  PlayerProfileViewConstraints shown;
  shown.ShowDisplayName = true;
  shown.ShowAvatarUrl = true;
  shown.ShowStatistics = true;
  const GetLeaderboardRequest request{StatisticName(scope), offset, amount, shown};
  // The callback may capture the request by reference, because it lives in the coroutine's frame
  // across the wait.
  auto answer = co_await AwaitBackend<GetLeaderboardResult>([&](auto onResult, auto onError) {
    Backend::Client().GetLeaderboard(request, std::move(onResult), std::move(onError));
  });
  // An empty list means the board had no entries in that range; nullopt means the request failed.
  if (auto* board = std::get_if<GetLeaderboardResult>(&answer)) co_return std::move(board->Leaderboard);
  co_return std::nullopt;
}

Task<std::optional<std::vector<PlayerLeaderboardEntry>>> Leaderboard::GetLeaderboard(int offset, TimeScope scope) {
  return GetLeaderboardEntries(offset, LARGE_PAGE_SIZE, scope);
}

Task<std::optional<std::vector<PlayerLeaderboardEntry>>> Leaderboard::GetHighScore(TimeScope scope) {
  return GetLeaderboardEntries(0, SMALL_PAGE_SIZE, scope);
}

Task<std::optional<PlayerLeaderboardEntry>> Leaderboard::GetMyEntry(TimeScope scope) {
  PlayerProfileViewConstraints shown;
  shown.ShowDisplayName = true;
  shown.ShowStatistics = true;
  const GetLeaderboardAroundPlayerRequest request{StatisticName(scope), 1, shown};
  auto answer = co_await AwaitBackend<GetLeaderboardResult>([&](auto onResult, auto onError) {
    Backend::Client().GetLeaderboardAroundPlayer(request, std::move(onResult), std::move(onError));
  });
  const auto* board = std::get_if<GetLeaderboardResult>(&answer);
  if (!board) co_return std::nullopt;
  // Without a profile there is no player id to match the returned rows against.
  const auto& profile = Svc::Get<User>().Profile();
  if (!profile) co_return std::nullopt;
  // Rows are matched by id, so another player's row is never returned as one's own.
  for (const PlayerLeaderboardEntry& entry : board->Leaderboard)
    if (entry.PlayerId == profile->PlayerId) co_return entry;
  co_return std::nullopt;
}

}  // namespace hopscape
