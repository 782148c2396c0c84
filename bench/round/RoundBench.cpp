// One whole headless round on the real "Main" stage: the countdown, 60 game seconds of play with
// a few creeps walking the floor, the death, the round-end screens answered at once, up to the
// next round's start. 1/60 s frames on the virtual clock, as a headless run steps them.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/ActorTemplates.h"
#include "content/GameContent.h"
#include "core/HyperPool.h"
#include "core/Svc.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"
#include "round/CollisionManager.h"
#include "round/GameFlowManager.h"
#include "round/RoundManager.h"
#include "platform/engine/Log.h"
#include "ui/GameOverDialog.h"
#include "ui/HighScoreDialog.h"
#include "ui/OfflineWarningDialog.h"

namespace hopscape {
namespace {

template <class T>
T* Find() {
  const std::vector<T*> found = Object::FindObjectsOfType<T>();
  return found.empty() ? nullptr : found.front();
}

bool Playing() { return RoundManager::Instance() != nullptr && RoundManager::Instance()->IsCurrentlyPlaying(); }

/// Frames until the next round is in play, answering the screens on the way.
void UntilPlaying(World& world) {
  for (int i = 0; i < 60 * 30 && !Playing(); ++i) {
    if (auto* warning = Find<OfflineWarningDialog>()) warning->Exit();
    if (auto* best = Find<HighScoreDialog>()) best->CloseHighScorePanel();
    if (auto* over = Find<GameOverDialog>()) over->Button_TryAgain();
    world.RunFrame();
  }
}

void BM_HeadlessRoundOfSixtySeconds(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);  // a round logs its analytics; the console would dominate
  content::RegisterGameContent();
  {
    World world(FrameLoop::RealClock::Virtual);
    Settings::Install(std::make_unique<MemorySettingsStore>());
    Settings::Store().SetString("LastPlay", "2026-12-22T00:00:00.0000000Z");  // no tutorial
    Svc::Get<GameFlowManager>();
    world.Scenes().LoadScene("Main");
    UntilPlaying(world);
    for (auto _ : state) {
      CollisionManager::Instance()->DamageEnabled = false;
      for (float x : {-12.0f, -6.0f, 6.0f, 12.0f}) {
        GameObject* creep = HyperPool::Instance()->Get(Templates::Find(content::PEA_TEMPLATE));
        creep->GetTransform().SetPosition({x, 0.5f, 0});
        creep->SetActive(true);
      }
      world.RunFrames(60 * 60);
      CollisionManager::Instance()->DamageEnabled = true;
      LevelManager::Instance()->FirstPlayer()->Kill();
      UntilPlaying(world);
    }
    if (!Playing()) state.SkipWithError("the next round should have started");
    Svc::ShutdownAllServices();
    Scheduler::Main().Clear();
  }
}
BENCHMARK(BM_HeadlessRoundOfSixtySeconds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hopscape
