// The menu screens drawn by the window front end at 1280 x 720 with SDL's software renderer into
// an offscreen window: a frame of the leaderboard scrolled through 10,000 rows that came page by
// page from the (in-memory) backend, and the scene change from the main menu to the stage and
// back. Skipped where SDL has no offscreen video driver.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "backend/Cloud.h"
#include "content/GameContent.h"
#include "core/Svc.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/backend/FakeBackendClient.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/Reachability.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "round/GameFlowManager.h"
#include "sdl/FrontEnd.h"
#include "ui/EndlessScroll.h"
#include "ui/LeaderboardController.h"

namespace hopscape {
namespace {

/// The offscreen software window, the game's content and an in-memory backend for one run.
struct MenuBench {
  MenuBench() : world(FrameLoop::RealClock::Virtual) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Log::SetConsoleLevel(LogLevel::Error);
    content::RegisterGameContent();
    Settings::Install(std::make_unique<MemorySettingsStore>());
    Settings::Store().SetString("LastPlay", "2026-12-22T00:00:00.0000000Z");  // no tutorial
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    backend->AddAccount("device-1", "me");
    backend->TitleData = {{"CurrentSeason", "Spring"}, {"LevelProgression", "{}"}, {"ShopCategories", "[]"},
                          {"DailyChallenges", "[]"}, {"DailyChallengeRewards", R"({"1": 20, "2": 40, "3": 80, "Bonus": 100})"}};
    frontEnd = sdl::FrontEnd::Open({.Width = 1280, .Height = 720, .VSync = false});
  }
  ~MenuBench() {
    frontEnd.reset();
    world.DestroyObjects();
    Svc::ShutdownAllServices();
    Scheduler::Main().Clear();
    Backend::Install(std::move(previousBackend));
    Reachability::Install(std::move(previousReachability));
  }
  void Frame() {
    frontEnd->PollEvents();
    world.RunFrame();
    frontEnd->Draw();
  }

  std::unique_ptr<IReachability> previousReachability = Reachability::Install(std::make_unique<FakeReachability>(true));
  FakeBackendClient* backend = new FakeBackendClient();
  std::unique_ptr<IBackendClient> previousBackend = Backend::Install(std::unique_ptr<IBackendClient>(backend));
  World world;
  std::unique_ptr<sdl::FrontEnd> frontEnd;
};

void BM_LeaderboardScroll10000Rows(benchmark::State& state) {
  MenuBench bench;
  if (!bench.frontEnd) return state.SkipWithError("no offscreen window");
  constexpr int ROWS = 10000;
  auto& board = bench.backend->Boards["Spring"];
  for (int i = 0; i < ROWS; ++i)
    board.push_back({0, 3600000 - i * 100, "p" + std::to_string(i), "Goat number " + std::to_string(i), {}});
  bench.world.Scenes().LoadScene("Leaderboard");
  bench.world.RunFrames(5);
  const auto controllers = Object::FindObjectsOfType<LeaderboardController>();
  if (controllers.empty()) return state.SkipWithError("no leaderboard screen");
  LeaderboardController& screen = *controllers.front();
  EndlessScroll& list = *screen.EndlessScroll;
  // Page by page, as a player reaching the end of the list each time would load them.
  for (int frame = 0; frame < 60 * 200 && list.CanLoadMore(); ++frame) {
    list.ScrollRect->SetVerticalNormalizedPosition(0);
    bench.world.RunFrame();
  }
  if (screen.ScoreCount() != ROWS) return state.SkipWithError("the board did not load whole");
  list.ScrollRect->SetVerticalNormalizedPosition(0.5f);
  float step = 37;  // reference pixels per frame, as a wheel or a drag moves it
  for (auto _ : state) {
    list.ScrollRect->ScrollBy(step);
    bench.Frame();
    const float at = list.ScrollRect->VerticalNormalizedPosition();
    if (at < 0.3f || at > 0.7f) step = -step;
  }
  state.counters["rows"] = screen.ScoreCount();
}
BENCHMARK(BM_LeaderboardScroll10000Rows)->Unit(benchmark::kMillisecond);

/// Frames until the active scene is `name`, then one drawn; the time from the load asked for.
double ChangeScene(MenuBench& bench, const std::string& name) {
  const auto start = std::chrono::steady_clock::now();
  bench.world.Scenes().LoadScene(name);
  for (int i = 0; i < 10; ++i) {
    bench.Frame();
    const Scene* active = bench.world.Scenes().GetActiveScene();
    if (active != nullptr && active->Name() == name) break;
  }
  bench.Frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SceneChange(benchmark::State& state, const char* from, const char* to) {
  MenuBench bench;
  if (!bench.frontEnd) return state.SkipWithError("no offscreen window");
  Svc::Get<GameFlowManager>();  // listening before the stage raises its first level start
  ChangeScene(bench, to);  // the first visit loads the sprites and the fonts into their caches
  for (auto _ : state) {
    state.PauseTiming();
    ChangeScene(bench, from);
    state.ResumeTiming();
    state.SetIterationTime(ChangeScene(bench, to));
  }
}

void BM_SceneChangeMenuToMain(benchmark::State& state) { SceneChange(state, "Menu", "Main"); }
void BM_SceneChangeMainToMenu(benchmark::State& state) { SceneChange(state, "Main", "Menu"); }
BENCHMARK(BM_SceneChangeMenuToMain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SceneChangeMainToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
}  // namespace hopscape
