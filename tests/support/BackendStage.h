#pragma once
// BackendStage: a world whose backend is an in-memory FakeBackendClient with the title data the
// game reads at login, a network switch (on), settings in memory and a fake analytics sink.

#include <memory>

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
                         {"DailyChallenges", "[]"},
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
