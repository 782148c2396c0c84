#pragma once
// BusyStage: the random waves at their busiest, for the frame benchmarks: a floor between two
// walls, ten spawn locations sharing a portal pool and a pea pool, 60 creeps walking and 10
// portals held open, each with a hatted creep dissolving in. RunFrames runs whole 1/60 s frames
// and reports the allocations per frame as "allocs" (0 once warmed up).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ActorTemplates.h"
#include "core/HyperPool.h"
#include "core/ObjectPool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/tasks/Scheduler.h"
#include "spawning/EnemySpawnLocation.h"
#include "spawning/EnemySpawner.h"
#include "support/AllocationCounter.h"

namespace hopscape::bench {

inline constexpr double FRAME = 1.0 / 60;

struct Stage {
  Stage() : world(FrameLoop::RealClock::Virtual) {
    Scheduler::Main().BindToCurrentThread();
    Clock::Main().Reset();
    Settings::Install(std::make_unique<MemorySettingsStore>());
    content::RegisterActorTemplates();
    auto& hyper = GameObject::Create("HyperPool");
    hyper.AddComponent<HyperPool>().ImmediatePreload = false;
    portals = &Pool(hyper, content::PORTAL_TEMPLATE);
    peas = &Pool(hyper, content::PEA_TEMPLATE);
    Block({0, -0.5f}, {40, 1});
    Block({-12.5f, 5}, {1, 10});
    Block({12.5f, 5}, {1, 10});
    for (int i = 0; i < 10; ++i) {
      auto& object = GameObject::Create("Location" + std::to_string(i));
      object.GetTransform().SetPosition({-9.0f + 2.0f * static_cast<float>(i), 0.5f + static_cast<float>(i % 3), 0});
      auto& loc = object.AddComponent<EnemySpawnLocation>();
      loc.PortalPool = portals;
      loc.SpawneePool = peas;
      locations.push_back(&loc);
    }
    world.RunFrame(FRAME);
  }

  static ObjectPool& Pool(GameObject& hyper, std::string_view path) {
    auto& pool = GameObject::Create(std::string(path) + " Pool", &hyper.GetTransform()).AddComponent<ObjectPool>();
    pool.Resource = Templates::Find(path);
    return pool;
  }

  static void Block(Vector2 center, Vector2 size) {
    auto& block = GameObject::Create("Block");
    block.SetLayer(Layers::PLATFORMS);
    block.GetTransform().SetPosition({center.x, center.y, 0});
    block.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = size});
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(FRAME);
  }

  World world;
  ObjectPool* portals = nullptr;
  ObjectPool* peas = nullptr;
  std::vector<EnemySpawnLocation*> locations;
};

/// Sixty creeps out and walking, then ten portals that stay open: their hatted creeps dissolve in
/// for as long as the benchmark runs. False when the stage did not come out that way.
inline bool FillBusyStage(Stage& stage, std::vector<EnemySpawner*>& open) {
  for (int round = 0; round < 6; ++round) {
    for (EnemySpawnLocation* loc : stage.locations) loc->Spawn(true, FacingDirection::Right, 0.2f);
    stage.Frames(90);
  }
  stage.Frames(120);  // every portal of those closed
  for (EnemySpawnLocation* loc : stage.locations) {
    open.push_back(loc->Spawn(true, FacingDirection::Right, 1e6f));
    loc->WearAHat();
  }
  // Grown in, creeps held, outlines done; the creeps have wandered long enough for the physics
  // grid's cell lists to reach their size.
  stage.Frames(3000);
  std::size_t held = 0, creeps = 0;
  for (const EnemySpawner* portal : open)
    held += portal->GetGameObject().ActiveSelf() && portal->Spawnee() != nullptr ? 1 : 0;
  for (GameObject* creep : stage.peas->GetAllObjects()) creeps += creep->ActiveSelf() ? 1 : 0;
  return held == 10 && creeps == 70;
}

/// Keeps the creeps' hit boxes from noticing anything but the goat: nothing listens to their
/// trigger events, and 70 creeps' boxes otherwise pair up with each other every step.
inline void HitBoxesNoticeOnlyThePlayer() {
  Physics2D& physics = Physics2D::Current();
  for (const int hitBox : {Layers::ENEMY_ATTACK_HITBOX, Layers::ENEMY_VULNERABLE_HITBOX})
    for (int layer = 0; layer < Layers::COUNT; ++layer)
      if (layer != Layers::PLAYER) physics.IgnoreLayerCollision(hitBox, layer);
}

inline void RunFrames(benchmark::State& state, Stage& stage) {
  std::size_t allocs = 0;
  {
    testing::AllocationCounter allocations;
    for (auto _ : state) stage.world.RunFrame(FRAME);
    allocs = allocations.Allocations();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

}  // namespace hopscape::bench
