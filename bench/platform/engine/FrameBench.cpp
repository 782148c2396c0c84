// Engine overhead of one frame of an idle scene: 1,000 objects with 2,000 components that have
// nothing to do each frame, and the same with one in ten components updating.

#include <benchmark/benchmark.h>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {
namespace {

class Idle : public Component {};
class Ticking : public Component, public IUpdate {
 public:
  void Update() override { ++Ticks; }
  long Ticks = 0;
};

void BuildStage(int objects, int updatingEvery) {
  for (int i = 0; i < objects; ++i) {
    auto& o = GameObject::Create("Object");
    o.AddComponent<Idle>();
    if (updatingEvery > 0 && i % updatingEvery == 0)
      o.AddComponent<Ticking>();
    else
      o.AddComponent<Idle>();
  }
}

void BM_IdleFrame(benchmark::State& state) {
  World world;
  BuildStage(1000, static_cast<int>(state.range(0)));
  world.RunFrame();  // Starts run once
  for (auto _ : state) world.RunFrame();
  state.SetLabel(state.range(0) ? "1 in 10 updating" : "nothing updating");
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hopscape
