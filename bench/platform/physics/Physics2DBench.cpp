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

namespace hopscape {
namespace {

float Uniform(Pcg32& rng, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(rng.Next()) / 4294967296.0f;
}

GameObject& Place(Transform& stage, const char* name, float x, float y, int layer) {
  auto& o = GameObject::Create(name, &stage);
  o.SetLayer(layer);
  o.GetTransform().SetLocalPosition({x, y, 0});
  return o;
}

void BuildStage(Pcg32& rng) {
  auto& stage = GameObject::Create("Stage").GetTransform();
  for (int i = 0; i < 100; ++i)
    Place(stage, "tile", -99.0f + 2.0f * static_cast<float>(i), -0.5f, Layers::Platforms)
        .AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {2, 1}});
  for (int i = 0; i < 150; ++i)
    Place(stage, "platform", Uniform(rng, -98, 98), Uniform(rng, 3, 19), Layers::Platforms)
        .AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {3, 0.4f}, .OneWay = i % 3 == 0});
  for (int i = 0; i < 50; ++i)
    Place(stage, "ramp", Uniform(rng, -98, 98), Uniform(rng, 3, 19), Layers::Default)
        .AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = {3, 1}, .RisesToRight = i % 2 == 0});
  for (int i = 0; i < 200; ++i)
    Place(stage, "hitbox", Uniform(rng, -99, 99), Uniform(rng, 0.5f, 19), Layers::EnemyVulnerableHitbox)
        .AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {1, 1}, .IsTrigger = true});
}

void BM_OverlapBox(benchmark::State& state) {
  Scheduler::Main().BindToCurrentThread();
  Clock::Main().Reset();
  World world;
  Pcg32 rng(7, 1);
  BuildStage(rng);
  auto& physics = Physics2D::Current();
  std::vector<Vector2> spots(256);
  for (auto& s : spots) s = {Uniform(rng, -99, 99), Uniform(rng, 0, 20)};
  const ContactFilter2D filter = state.range(0) ? ContactFilter2D::NoFilter()
                                                : ContactFilter2D::ForLayers(LayerMask::Of(Layers::EnemyVulnerableHitbox), true);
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
  Scheduler::Main().BindToCurrentThread();
  Clock::Main().Reset();
  World world;
  Pcg32 rng(7, 1);
  BuildStage(rng);
  auto& physics = Physics2D::Current();
  for (int i = 0; i < 200; ++i) {
    auto& crate = GameObject::Create("crate");
    crate.SetLayer(Layers::Debris);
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
