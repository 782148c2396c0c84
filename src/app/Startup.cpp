#include "app/Startup.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <system_error>

#include "content/GameContent.h"
#include "content/StageLayout.h"
#include "platform/analytics/AnalyticsServiceClient.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/EventFileSink.h"
#include "platform/backend/HttpBackendClient.h"
#include "platform/backend/LocalServer.h"
#include "platform/engine/AppInfo.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/DataFolderLock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/OverriddenSettingsStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/SqliteSettingsStore.h"
#include "platform/social/IShareSheet.h"
#include "sdl/DesktopShareSheet.h"

namespace hopscape {

bool PrepareProcess(const CommandLine& options) {
  const auto data = AppPaths::DataFolder(options.DataDir);
  if (data) {
    // Held until the process ends: two copies on one folder would overwrite each other's data.
    static std::optional<DataFolderLock> folderLock;
    std::error_code ec;
    std::filesystem::create_directories(*data, ec);  // a failure shows as the lock's own
    folderLock.emplace(*data);
    if (folderLock->GetState() == DataFolderLock::State::InUse) {
      Log::Error("Startup: the data folder '" + data->string() +
                 "' is in use by another copy of the game; close it first (or pass another --data-dir)");
      return false;
    }
    if (folderLock->GetState() == DataFolderLock::State::Failed)
      Log::Warning("Startup: " + folderLock->Error() + "; another copy of the game on this folder would go unnoticed");
  }
  const auto cache = AppPaths::CacheFolder();
  AppInfo::SetFolders(data.value_or(std::filesystem::path()), cache.value_or(std::filesystem::path()));
  if (data)
    Log::SetFile(*data / "hopscape.log");
  else
    Log::Error("Startup: no data folder (set HOME or XDG_DATA_HOME, or pass --data-dir); settings will not be kept");
  // Analytics: the device's own event file, and the service intake when the settings name one.
  if (data) AnalyticsSinks::Install(std::make_unique<EventFileSink>(*data));
  AnalyticsServiceOptions analytics;
  // What the intake has not received by exit waits in the data folder for the next run.
  if (data) analytics.SpoolFolder = *data;
  AnalyticsSinks::Install(std::make_unique<AnalyticsServiceClient>(std::move(analytics)));
  if (!options.LocalServer.empty()) {
    LocalServer::Config server{options.LocalServer, {}};
    // Headless and screenshot runs play faster than real time; the game's own backend takes
    // their rounds as they come.
    if (options.Headless || !options.Screenshot.empty()) server.Settings.push_back("RoundWallClockCheck=off");
    LocalServer::Configure(std::move(server));
  }
  if (options.Seed) EngineRandom::Seed(*options.Seed);
  content::RegisterGameContent();
  ShareSheet::Install(std::make_unique<sdl::DesktopShareSheet>());
  return true;
}

std::string InstallFault() { return content::StageFault("Main"); }

void ReportInstallFault(const std::string& fault) {
  std::fprintf(stderr, "hopscape: the game cannot start: %s\n", fault.c_str());
  Log::Error("Startup: the game cannot start: " + fault);
}

void OpenSettings(const CommandLine& options) {
  const auto& data = AppInfo::DataFolder();
  std::unique_ptr<ISettingsStore> store;
  if (data.empty())
    store = std::make_unique<MemorySettingsStore>();
  else
    store = std::make_unique<SqliteSettingsStore>(data);
  auto overrides = options.Settings;
  // The game's own backend is this run's only: its address and salt must never be stored.
  if (LocalServer::Configured() && !overrides.contains(HttpBackendClient::URL_KEY) &&
      store->GetString(HttpBackendClient::URL_KEY).empty()) {
    overrides[HttpBackendClient::URL_KEY] = "";
    overrides.try_emplace(LocalServer::SALT_KEY, "");
  }
  if (!overrides.empty()) store = std::make_unique<OverriddenSettingsStore>(std::move(store), std::move(overrides));
  Settings::Install(std::move(store));
}

}  // namespace hopscape
