/*
 * Fills the player's record through one shared load task, which ParsePlayerCombinedInfo completes
 * and AsyncLoadFailed ends in failure. LoadData waits for the cloud first, then
 * GetUserReadOnlyData uses the cached answer or sends its own request. Later updates touch only
 * the local copy, except SetDisplayName, which changes it once the backend has agreed.
 */
#include "backend/User.h"

#include "backend/BackendAwait.h"
#include "backend/Cloud.h"
#include "platform/backend/IBackendClient.h"
#include "platform/engine/Log.h"

namespace hopscape {

PlayerInfoRequestParameters User::BuildPlayerInfoRequest() {
  PlayerInfoRequestParameters parameters;
  parameters.GetUserReadOnlyData = true;
  parameters.UserReadOnlyDataKeys = UserReadOnlyData::KEYS;
  parameters.GetPlayerProfile = true;
  PlayerProfileViewConstraints shown;
  shown.ShowLastLogin = true;
  shown.ShowCreated = true;
  shown.ShowDisplayName = true;
  shown.ShowLinkedAccounts = true;
  parameters.ProfileConstraints = shown;
  parameters.GetPlayerStatistics = true;
  parameters.GetUserInventory = true;
  return parameters;
}

void User::LoadData() { RunLoad(Svc::Share<User>()); }

// Static, with `self` held by value in the coroutine, so the service outlives each co_await.
Task<void> User::RunLoad(std::shared_ptr<User> self) {
  Log::Info("User::LoadData");
  const Task<bool> cloud = Cloud::WaitUntilLoaded();
  co_await cloud.Done();
  // Result() is read only after the task is known to have succeeded.
  if (!cloud.IsCompletedSuccessfully() || !cloud.Result()) {
    Log::Warning("User: unable to load. Cloud startup failed.");
    self->AsyncLoadFailed();
    co_return;
  }
  co_await self->GetUserReadOnlyData().Done();
}

Task<SvcStatus> User::GetUserReadOnlyData() {
  Task<SvcStatus> load = AsyncGetLoadTask();
  if (auto cached = Svc::Get<Cloud>().GetCachedPlayerInfoResult()) {
    ParsePlayerCombinedInfo(*cached);
    return load;
  }
  // Weak, so a pending request does not keep the service alive; an answer that comes after it is
  // gone is dropped.
  std::weak_ptr<User> self = Svc::Share<User>();
  Backend::Client().GetPlayerCombinedInfo(
      {BuildPlayerInfoRequest()},
      [self](const PlayerCombinedInfo& info) {
        if (auto user = self.lock()) user->ParsePlayerCombinedInfo(info);
      },
      [self](const BackendError& error) {
        Log::Error("User: the player info could not be read: " + error.GenerateErrorReport());
        if (auto user = self.lock()) user->AsyncLoadFailed();
      });
  return load;
}

void User::ParsePlayerCombinedInfo(const PlayerCombinedInfo& info) {
  _profile = info.Profile;
  _readOnlyData = UserReadOnlyData(info.UserReadOnlyData);
  _prefetchedInventory = info.UserInventory;
  // A repeated parse must not leave statistics that the new answer lacks.
  _statistics.clear();
  for (const StatisticValue& statistic : info.PlayerStatistics) _statistics[statistic.Name] = statistic.Value;
  // Comes last, so that whoever waits on the load finds every field filled.
  AsyncCompleteLoad();
}

void User::UpdateReadOnlyData(std::int32_t xp, std::int32_t level) { RunUpdate(Svc::Share<User>(), xp, level); }

Task<void> User::RunUpdate(std::shared_ptr<User> self, std::int32_t xp, std::int32_t level) {
  Task<SvcStatus> load = self->Load();
  co_await load.Done();
  // The wait also ends when the load fails; the new values are then dropped.
  if (!self->AsyncReadyForUse() || !self->_readOnlyData) co_return;
  self->_readOnlyData->Xp = xp;
  self->_readOnlyData->Level = level;
}

// Unlike UpdateReadOnlyData this does not wait: before the load the score is dropped.
void User::UpdateLocalHighScoreSeconds(std::int32_t seconds) {
  if (_readOnlyData) _readOnlyData->SetHighScoreSeconds(seconds);
}

Task<bool> User::SetDisplayName(std::string name) {
  std::shared_ptr<User> self = Svc::Share<User>();
  auto answer = co_await AwaitBackend<UpdateDisplayNameResult>([&](auto onResult, auto onError) {
    Backend::Client().UpdateDisplayName({name}, std::move(onResult), std::move(onError));
  });
  if (const auto* changed = std::get_if<UpdateDisplayNameResult>(&answer)) {
    Log::Info("Display name changed");
    // Without a loaded profile, one holding just the name is made; a later parse replaces it
    // whole.
    if (!self->_profile) self->_profile.emplace();
    self->_profile->DisplayName = changed->DisplayName;
    co_return true;
  }
  Log::Warning("Failed to change display name");
  co_return false;
}

}  // namespace hopscape
