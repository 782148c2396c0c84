// One frame of the real "Main" stage drawn by the window front end at 1280 x 720: the engine's
// frame and the drawing, with SDL's software renderer into an offscreen window (the slowest
// renderer, and the one every machine has). The present is left out: it only copies the frame
// out. Skipped where SDL has no offscreen video driver. "update allocs" and "draw allocs" count
// the heap allocations per frame of each half after a warm-up (both should read 0).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "content/GameContent.h"
#include "round/CollisionManager.h"
#include "round/Enemy.h"
#include "spawning/EnemySpawnLocation.h"
#include "spawning/PortalSpawner.h"
#include "spawning/SpawnScript.h"
#include "core/Svc.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"
#include "round/GameFlowManager.h"
#include "round/RoundManager.h"
#include "sdl/FrontEnd.h"
#include "support/AllocationCounter.h"
#include "ui/OfflineWarningDialog.h"

namespace hopscape {
namespace {

constexpr int WARM_UP_FRAMES = 120;

bool Playing() { return RoundManager::Instance() != nullptr && RoundManager::Instance()->IsCurrentlyPlaying(); }

/// Opens `count` portals over the stage's spawn points, as the waves do.
void OpenPortals(int count) {
  SpawnScript* script = SpawnScript::Instance();
  if (script == nullptr) return;
  const Ref<EnemySpawnLocation>* locations[] = {
      &script->E1FarLeft,  &script->E1FarRight, &script->E1LowCenter, &script->E1TopLeft,  &script->E1TopRight,
      &script->E2MidLeft,  &script->E2MidCenter, &script->E2MidRight, &script->E3LowCenter, &script->E3LowLeft,
      &script->E3LowRight, &script->E3TopLeft,  &script->E3TopRight};
  for (int i = 0; i < count; ++i)
    if (EnemySpawnLocation* at = locations[static_cast<std::size_t>(i) % std::size(locations)]->Get())
      at->Spawn(true, FacingDirection::Right, 2);
}

int LiveCreeps() {
  int live = 0;
  for (const Enemy* enemy : Object::FindObjectsOfType<Enemy>())
    if (enemy->GetGameObject().ActiveInHierarchy() && !enemy->IsDead()) ++live;
  return live;
}

/// `dialog`: leave the offline warning up (its backdrop covers the screen); else play, with
/// `creeps` more creeps brought in.
void MainStageFrame(benchmark::State& state, bool dialog, int creeps = 0) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  Log::SetConsoleLevel(LogLevel::Error);
  // Offline, as on a machine without the game server: the round starts after the warning.
  auto reachability = Reachability::Install(std::make_unique<FakeReachability>(false));
  content::RegisterGameContent();
  {
    World world(FrameLoop::RealClock::Virtual);
    Settings::Install(std::make_unique<MemorySettingsStore>());
    Settings::Store().SetString("LastPlay", "2026-12-22T00:00:00.0000000Z");  // no tutorial
    auto frontEnd = sdl::FrontEnd::Open({.Width = 1280, .Height = 720, .VSync = false});
    if (!frontEnd) {
      state.SkipWithError("no offscreen window");
      return;
    }
    Svc::Get<GameFlowManager>();
    world.Scenes().LoadScene("Main");
    for (int i = 0; i < 60 && RoundManager::Instance() == nullptr; ++i) world.RunFrame();
    // A new foreground period: the offline warning shows once per period, as on a fresh start.
    world.ApplicationPause(true);
    world.ApplicationPause(false);
    for (int i = 0; i < 60 * 30 && (dialog ? Object::FindObjectsOfType<OfflineWarningDialog>().empty() : !Playing()); ++i) {
      if (!dialog)
        for (auto* warning : Object::FindObjectsOfType<OfflineWarningDialog>()) warning->Exit();
      world.RunFrame();
    }
    if (dialog && Object::FindObjectsOfType<OfflineWarningDialog>().empty()) state.SkipWithError("no offline warning");
    world.RunFrames(120);  // past the dialog's fade and the countdown
    // The goat does not die, so the round goes on however long the benchmark runs.
    if (CollisionManager* collisions = CollisionManager::Instance(); collisions != nullptr && !dialog)
      collisions->DamageEnabled = false;
    if (creeps > 0) {
      // Nor does it stomp, so the crowd stays; the scripted spawns stop.
      if (CollisionManager* collisions = CollisionManager::Instance()) collisions->StompsEnabled = false;
      if (SpawnScript* script = SpawnScript::Instance()) script->StopScript();
      OpenPortals(creeps - LiveCreeps());
      world.RunFrames(60 * 4);  // the portals open, the creeps come out and the portals close
      // The potatoes stop throwing portals, so the crowd stays the size it is.
      for (PortalSpawner* thrower : Object::FindObjectsOfType<PortalSpawner>()) thrower->SetEnabled(false);
      world.RunFrames(60 * 2);  // what was thrown before has come out
    }
    // Drawn a while first: the textures of what is on screen exist, as after any warm-up.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
      frontEnd->PollEvents();
      world.RunFrame();
      frontEnd->Draw();
    }
    std::size_t updateAllocs = 0, drawAllocs = 0;
    for (auto _ : state) {
      frontEnd->PollEvents();
      {
        testing::AllocationCounter allocations;
        world.RunFrame();
        updateAllocs += allocations.Allocations();
      }
      testing::AllocationCounter allocations;
      frontEnd->Draw();
      drawAllocs += allocations.Allocations();
    }
    if (!dialog && !Playing()) state.SkipWithError("the round should be in play");
    state.counters["creeps"] = LiveCreeps();
    state.counters["update allocs"] = benchmark::Counter(static_cast<double>(updateAllocs), benchmark::Counter::kAvgIterations);
    state.counters["draw allocs"] = benchmark::Counter(static_cast<double>(drawAllocs), benchmark::Counter::kAvgIterations);
    frontEnd.reset();
    Svc::ShutdownAllServices();
    Scheduler::Main().Clear();
  }
  Reachability::Install(std::move(reachability));
}

void BM_MainStageFramePlaying(benchmark::State& state) { MainStageFrame(state, false); }
void BM_MainStageFrameWithDialog(benchmark::State& state) { MainStageFrame(state, true); }
void BM_MainStageFrameWith40Creeps(benchmark::State& state) { MainStageFrame(state, false, 40); }
void BM_MainStageFrameWith400Creeps(benchmark::State& state) { MainStageFrame(state, false, 400); }
BENCHMARK(BM_MainStageFramePlaying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainStageFrameWithDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainStageFrameWith40Creeps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainStageFrameWith400Creeps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hopscape
