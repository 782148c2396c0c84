// A frame of the random waves at their busiest: 60 creeps walking the stage and 10 portals open,
// each holding a hatted creep that follows it while creep and hat dissolve in. The frame
// benchmarks run one whole 1/60 s frame of the world (physics, characters, portals, tweens,
// timers) per iteration; the share benchmark runs only what spawning adds to it. The last one
// measures a portal's whole life, from Spawn to its give-back, in frames. Allocations per
// iteration are reported as "allocs"; for the frames they should read 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/TweenEngine.h"
#include "support/BusyStage.h"

namespace hopscape {
namespace {

using bench::FillBusyStage;
using bench::FRAME;
using bench::HitBoxesNoticeOnlyThePlayer;
using bench::RunFrames;
using bench::Stage;

// The whole frame, with every layer noticing every other (the physics default).
void BM_FrameWith60CreepsAnd10OpenPortals(benchmark::State& state) {
  Stage stage;
  std::vector<EnemySpawner*> open;
  if (!FillBusyStage(stage, open)) state.SkipWithError("the stage is not as described");
  RunFrames(state, stage);
}
BENCHMARK(BM_FrameWith60CreepsAnd10OpenPortals)->Unit(benchmark::kMicrosecond);

// The same with the creeps' hit boxes noticing only the goat.
void BM_FrameWith60CreepsAnd10OpenPortalsHitBoxMatrix(benchmark::State& state) {
  Stage stage;
  HitBoxesNoticeOnlyThePlayer();
  std::vector<EnemySpawner*> open;
  if (!FillBusyStage(stage, open)) state.SkipWithError("the stage is not as described");
  RunFrames(state, stage);
}
BENCHMARK(BM_FrameWith60CreepsAnd10OpenPortalsHitBoxMatrix)->Unit(benchmark::kMicrosecond);

// Spawning's own share of that frame: the ten portals' updates (their creeps follow them) and the
// tween engine's pass over the flashes of the creeps and their hats.
void BM_SpawningShareOfTheFrame(benchmark::State& state) {
  Stage stage;
  std::vector<EnemySpawner*> open;
  if (!FillBusyStage(stage, open)) state.SkipWithError("the stage is not as described");
  TweenEngine& tweens = TweenEngine::Current();
  std::size_t allocs = 0;
  {
    testing::AllocationCounter allocations;
    for (auto _ : state) {
      for (EnemySpawner* portal : open) portal->Update();
      tweens.Update();
    }
    allocs = allocations.Allocations();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_SpawningShareOfTheFrame);

void BM_PortalLifeFromSpawnToGiveBack(benchmark::State& state) {
  Stage stage;
  EnemySpawnLocation& loc = *stage.locations[4];
  auto cycle = [&] {
    EnemySpawner* portal = loc.Spawn(true, FacingDirection::Right, 2);
    GameObject* creep = nullptr;
    while (portal->GetGameObject().ActiveSelf()) {
      stage.world.RunFrame(FRAME);
      if (!creep) creep = portal->Spawnee();
    }
    stage.peas->GiveBack(*creep);  // one creep on the stage at a time
  };
  for (int i = 0; i < 3; ++i) cycle();
  std::size_t allocs = 0;
  for (auto _ : state) {
    testing::AllocationCounter allocations;
    cycle();
    allocs += allocations.Allocations();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PortalLifeFromSpawnToGiveBack)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hopscape
