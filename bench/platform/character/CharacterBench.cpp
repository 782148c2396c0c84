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
#include "support/BenchStage.h"

namespace hopscape {
namespace {

using bench::BuildStage;

void BM_CharacterControllerUpdate(benchmark::State& state) {
  World world;
  Pcg32 rng(7, 1);
  BuildStage(rng);
  auto& goat = GameObject::Create("goat");
  goat.SetLayer(Layers::PLAYER);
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
