#pragma once
// BackendStage: a world whose backend is an in-memory FakeBackendClient with the title data the
// game reads at login (the challenge definitions the server ships), a network switch (on), settings in memory and a fake analytics sink.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "backend/AnalyticsEvent.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/backend/FakeBackendClient.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/Reachability.h"
#include "platform/engine/SettingsStore.h"
#include "support/TestWorld.h"

namespace hopscape::testing {

class BackendStage : public WorldTest {
 public:
  /// The value the server ships under `key` (server/title-data/<key>.json).
  static std::string ShippedTitleData(const std::string& key) {
    std::ifstream file(std::string(HOPSCAPE_TITLE_DATA_DIR) + "/" + key + ".json");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

 protected:
  BackendStage()
      : reachability(*new FakeReachability(true)),
        previousReachability(Reachability::Install(std::unique_ptr<IReachability>(&reachability))),
        backend(*new FakeBackendClient()),
        previousBackend(Backend::Install(std::unique_ptr<IBackendClient>(&backend))),
        sink(static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()))) {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    AnalyticsEvent::ClearGlobals();
    backend.TitleData = {{"LevelProgression", R"({"1": {"Level": 1, "XP": 0}, "2": {"Level": 2, "XP": 100}})"},
                         {"CurrentSeason", "Spring"},
                         {"ShopCategories", "[]"},
                         {"DailyChallenges", ShippedTitleData("DailyChallenges")},
                         {"DailyChallengeRewards", R"({"1": 20, "2": 40, "3": 80, "Bonus": 100})"}};
  }
  ~BackendStage() override {
    AnalyticsSinks::RemoveAll();
    Backend::Install(std::move(previousBackend));
    Reachability::Install(std::move(previousReachability));
  }

  FakeReachability& reachability;
  std::unique_ptr<IReachability> previousReachability;
  FakeBackendClient& backend;
  std::unique_ptr<IBackendClient> previousBackend;
  FakeAnalyticsSink& sink;
};

}  // namespace hopscape::testing
