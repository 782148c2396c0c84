#pragma once
// User: what the backend knows about the logged-in player: the profile, the statistics and the
// read-only record the server writes (level, XP, best score). It hands the inventory that came
// with the combined info to the inventory service once, changes the display name, and keeps its
// copy of level and XP current from the round ends so the profile need not be reloaded.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/UserReadOnlyData.h"
#include "core/AsyncSvc.h"
#include "platform/backend/BackendTypes.h"

namespace hopscape {

class User : public AsyncSvc {
 public:
  /// The combined-info parameters of the login and of this service's own request.
  static PlayerInfoRequestParameters BuildPlayerInfoRequest();

  /// None before the load.
  const std::optional<PlayerProfile>& Profile() const { return _profile; }
  const std::map<std::string, std::int32_t>& Statistics() const { return _statistics; }
  /// None before the load.
  const std::optional<UserReadOnlyData>& ReadOnlyData() const { return _readOnlyData; }

  /// Starts the fetch (from the login's cached info when there is one) and returns the load task.
  Task<SvcStatus> GetUserReadOnlyData();
  /// Fills the service from `info` and completes the load.
  void ParsePlayerCombinedInfo(const PlayerCombinedInfo& info);
  /// After a round end: once loaded, the copy takes the server's new XP and level.
  void UpdateReadOnlyData(std::int32_t xp, std::int32_t level);
  /// After a round that beat the player's best: the copy shows it before the next reload.
  void UpdateLocalHighScoreSeconds(std::int32_t seconds);
  /// Sends the new display name; true when the backend took it.
  Task<bool> SetDisplayName(std::string name);

  bool HasPrefetchedInventory() const { return _prefetchedInventory.has_value(); }
  /// The inventory that came with the combined info, once: a second call yields none.
  std::optional<std::vector<ItemInstance>> GetPrefetchedInventory() { return std::exchange(_prefetchedInventory, {}); }

 protected:
  void LoadData() override;

 private:
  static Task<void> RunLoad(std::shared_ptr<User> self);
  static Task<void> RunUpdate(std::shared_ptr<User> self, std::int32_t xp, std::int32_t level);

  std::optional<PlayerProfile> _profile;
  std::map<std::string, std::int32_t> _statistics;
  std::optional<UserReadOnlyData> _readOnlyData;
  std::optional<std::vector<ItemInstance>> _prefetchedInventory;
};

}  // namespace hopscape
