// Cost of one pooled object's round trip: taken from its pool, activated, given back.

#include <benchmark/benchmark.h>

#include "core/HyperPool.h"
#include "core/IPoolable.h"
#include "core/ObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {
namespace {

// Shaped like a creep: two poolable parts, a plain one, and a child.
class Body : public Component, public IPoolable {
 public:
  void PoolStart() override { ++Starts; }
  void PoolDestroy() override { ++Stops; }
  long Starts = 0;
  long Stops = 0;
};
class Trail : public Body {};
class Look : public Component {};

const Template& CreepTemplate() {
  static const Template& creep = Templates::Register("Bench/ObjectPool/Creep", [](GameObject& root) {
    root.AddComponent<Body>();
    root.AddComponent<Look>();
    root.AddComponent<Trail>();
    GameObject::Create("Hat", &root.GetTransform()).AddComponent<Look>();
  });
  return creep;
}

struct Stage {
  HyperPool* Hyper = nullptr;
  ObjectPool* Pool = nullptr;
};

// A HyperPool with one filled pool, started by one frame.
Stage MakeStage(World& world) {
  auto& hyperObject = GameObject::Create("HyperPool");
  Stage stage;
  stage.Hyper = &hyperObject.AddComponent<HyperPool>();
  stage.Pool = &GameObject::Create("Creep Pool", &hyperObject.GetTransform()).AddComponent<ObjectPool>();
  stage.Pool->Resource = &CreepTemplate();
  stage.Pool->AmountToPool = 8;
  world.RunFrame();
  return stage;
}

void BM_ObjectPoolRoundTrip(benchmark::State& state) {
  World world;
  const Stage stage = MakeStage(world);
  for (auto _ : state) {
    GameObject* copy = stage.Pool->Get();
    copy->SetActive(true);
    stage.Hyper->GiveBack(*copy);
  }
  benchmark::DoNotOptimize(stage.Pool->GetAllObjects().front()->GetComponent<Body>()->Starts);
  Scheduler::Main().Clear();
}
BENCHMARK(BM_ObjectPoolRoundTrip);

// The same through HyperPool.Get, which first finds the pool by the template's name.
void BM_HyperPoolRoundTrip(benchmark::State& state) {
  World world;
  const Stage stage = MakeStage(world);
  const Template* creep = &CreepTemplate();
  for (auto _ : state) {
    GameObject* copy = stage.Hyper->Get(creep);
    copy->SetActive(true);
    stage.Hyper->GiveBack(*copy);
  }
  benchmark::DoNotOptimize(stage.Pool->GetAllObjects().front()->GetComponent<Body>()->Starts);
  Scheduler::Main().Clear();
}
BENCHMARK(BM_HyperPoolRoundTrip);

}  // namespace
}  // namespace hopscape
