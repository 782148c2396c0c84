// One character controller update (CharacterController::Move, one 1/60 s frame) on a stage of
// 500 colliders: 100 floor tiles, 150 platforms (a third one-way), 50 ramps and 200 trigger hit
// boxes over 200 x 20 units. The character runs along the floor, turning at the stage's ends, so
// every update casts sideways and down against real neighbours.

#include <benchmark/benchmark.h>

#include "platform/character/CharacterController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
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

void BM_CharacterControllerUpdate(benchmark::State& state) {
  Scheduler::Main().BindToCurrentThread();
  Clock::Main().Reset();
  World world;
  Pcg32 rng(7, 1);
  BuildStage(rng);
  auto& goat = GameObject::Create("goat");
  goat.SetLayer(Layers::Player);
  goat.GetTransform().SetPosition({0, 0.6f, 0});
  goat.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {1, 1.2f}});
  // The goat's hit boxes ride along and are synced with it.
  auto& feet = GameObject::Create("feet", &goat.GetTransform());
  feet.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Offset = {0, -0.5f}, .Size = {0.8f, 0.3f}, .IsTrigger = true});
  auto& controller = goat.AddComponent<CharacterController>();
  Physics2D::Current().SyncTransforms();
  for (int i = 0; i < 10; ++i) controller.Move(1.0f / 60);  // settle on the floor
  float direction = 1;
  for (auto _ : state) {
    const float x = goat.GetTransform().Position().x;
    if (x > 95) direction = -1;
    if (x < -95) direction = 1;
    controller.SetHorizontalForce(12 * direction);
    controller.Move(1.0f / 60);
  }
  if (!controller.State().IsGrounded) state.SkipWithError("the character should run along the floor");
}
BENCHMARK(BM_CharacterControllerUpdate);

}  // namespace
}  // namespace hopscape
