// Physics costs on a stage of 500 colliders under one stage object: 100 floor tiles, 150
// platforms (a third one-way), 50 ramps and 200 trigger hit boxes, spread over 200 x 20 units.
//   OverlapBox: one goat-sized box against the stage (the stomp and damage queries).
//   Step: one fixed step with 200 crates that never sleep, resting on the floor and on each other.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SlopeCollider2D.h"
#include "platform/tasks/Scheduler.h"
#include "support/BenchStage.h"

namespace hopscape {
namespace {

using bench::BuildStage;
using bench::Uniform;

void BM_OverlapBox(benchmark::State& state) {
  World world;
  Pcg32 rng(7, 1);
  BuildStage(rng);
  auto& physics = Physics2D::Current();
  std::vector<Vector2> spots(256);
  for (auto& s : spots) s = {Uniform(rng, -99, 99), Uniform(rng, 0, 20)};
  const ContactFilter2D filter = state.range(0) ? ContactFilter2D::NoFilter()
                                                : ContactFilter2D::ForLayers(LayerMask::Of(Layers::ENEMY_VULNERABLE_HITBOX), true);
  std::vector<Collider2D*> found;
  found.reserve(8);
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += static_cast<std::size_t>(physics.OverlapBox(spots[i++ & 255], {0.8f, 1.2f}, filter, found));
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
  state.counters["hits/query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetLabel(state.range(0) ? "every layer" : "vulnerable hit boxes");
}
BENCHMARK(BM_OverlapBox)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_Step(benchmark::State& state) {
  World world;
  Pcg32 rng(7, 1);
  BuildStage(rng);
  auto& physics = Physics2D::Current();
  for (int i = 0; i < 200; ++i) {
    auto& crate = GameObject::Create("crate");
    crate.SetLayer(Layers::DEBRIS);
    // Pairs share a column, so half of them rest on another crate.
    crate.GetTransform().SetPosition({-99.5f + static_cast<float>(i / 2) * 2.0f, 0.3f + static_cast<float>(i % 2) * 0.7f, 0});
    crate.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {0.5f, 0.5f}});
    crate.AddComponent<Rigidbody2D>(Rigidbody2DDef{.CanSleep = false});
  }
  for (int i = 0; i < 100; ++i) physics.Step();  // settle into resting contact
  for (auto _ : state) physics.Step();
  state.counters["bodies"] = static_cast<double>(physics.BodyCount());
  state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(BM_Step)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hopscape
