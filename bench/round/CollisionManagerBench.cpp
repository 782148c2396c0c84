// The collision manager's frame on a stage built from the game's templates: the goat among 50
// creeps, and a stomp that kills (the damage, the kill's events and statistics, the streak step
// without a gem, the camera knock and shake), also with daily challenge trackers listening. Allocations per iteration are reported as the
// "allocs" counter; after warm-up both should read 0.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "content/ActorTemplates.h"
#include "core/HyperPool.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/Health.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/tasks/Scheduler.h"
#include "progression/DailyChallengeModels.h"
#include "round/CollisionManager.h"
#include "round/Enemy.h"
#include "round/Knockable.h"
#include "round/Player.h"
#include "round/StreakManager.h"
#include "round/TrackingCamera.h"
#include "support/AllocationCounter.h"

namespace hopscape {
namespace {

struct Stage {
  Stage() : world(FrameLoop::RealClock::Virtual) {
    Scheduler::Main().BindToCurrentThread();
    Clock::Main().Reset();
    Settings::Install(std::make_unique<MemorySettingsStore>());
    content::RegisterActorTemplates();
    GameObject::Create("HyperPool").AddComponent<HyperPool>().ImmediatePreload = false;
    auto& floor = GameObject::Create("Floor");
    floor.SetLayer(Layers::PLATFORMS);
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {200, 1}});

    GameObject& goatObject = Templates::Instantiate(*Templates::Find(content::GOAT_TEMPLATE));
    goatObject.GetTransform().SetPosition({0, 0.52f, 0});
    goat = goatObject.GetComponent<Player>();
    controller = goatObject.GetComponent<CharacterController>();
    GameObject::Create("LevelManager").AddComponent<LevelManager>().AddPlayer(*goatObject.GetComponent<Character>());

    auto& rig = GameObject::Create("CameraRig");
    auto& shaker = GameObject::Create("Shaker", &rig.GetTransform());
    auto& stomp = GameObject::Create("StompKnocker", &shaker.GetTransform()).AddComponent<Knockable>();
    auto& camera = rig.AddComponent<TrackingCamera>();
    camera.Shaker = &shaker;
    camera.StompKnocker = &stomp;
    collisions = &GameObject::Create("RoundManager").AddComponent<CollisionManager>();
    streaks = &GameObject::Create("StreakManager").AddComponent<StreakManager>();
    world.RunFrames(12);  // everything started, the goat past its start delay
  }

  // Takes a creep from the pool and places it before activating it, so it does not become active
  // at an old position. Its attack collider is switched on here explicitly.
  Enemy& Creep(float x) {
    GameObject* object = HyperPool::Instance()->Get(Templates::Find(content::PEA_TEMPLATE));
    object->GetTransform().SetPosition({x, 0.46f, 0});
    object->SetActive(true);
    auto* enemy = object->GetComponent<Enemy>();
    enemy->AttackCollider->SetEnabled(true);
    return *enemy;
  }

  World world;
  Player* goat = nullptr;
  CharacterController* controller = nullptr;
  CollisionManager* collisions = nullptr;
  StreakManager* streaks = nullptr;
};

void BM_CollisionFrameAmong50Creeps(benchmark::State& state) {
  Stage stage;
  // Creeps on both sides, near enough to share the goat's broad-phase cells, none touching it.
  for (int i = 0; i < 50; ++i) stage.Creep(static_cast<float>(i % 2 == 0 ? 2 + i / 2 : -2 - i / 2) * 1.2f);
  // The creeps now stand from 2.4 to 31.2 units away on either side. No world frame follows, so
  // their new positions are passed to the colliders by hand.
  Physics2D::Current().SyncTransforms();
  // Warm-up before the allocation counter exists, so one-time allocations of the first updates are
  // not reported.
  for (int i = 0; i < 10; ++i) stage.collisions->Update();
  testing::AllocationCounter allocations;
  for (auto _ : state) stage.collisions->Update();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CollisionFrameAmong50Creeps);

// The stomp below, with `models` challenge trackers (model, Variant1) listening while it runs.
void StompThatKills(benchmark::State& state, std::initializer_list<std::pair<const char*, const char*>> models) {
  Stage stage;
  std::vector<std::unique_ptr<AbstractChallengeModel>> trackers;
  for (const auto& [model, variant] : models) {
    DailyChallengeDefinition definition{.Id = model, .Difficulty = static_cast<int>(trackers.size()) + 1,
                                        .Model = model, .Requirement = 1'000'000'000, .Variant1 = variant};
    trackers.push_back(Svc::Get<DailyChallengeModels>().GetConcreteChallenge(definition));
    trackers.back()->StartTrackingPublic();
  }
  Enemy& creep = stage.Creep(6);
  const float top = creep.DefenseCollider->Bounds().Max.y;
  const float halfBody = 0.5f * stage.goat->WallCollider->Size().y;
  auto setUp = [&] {
    creep.PoolStart();
    creep.GetGameObject().SetActive(true);
    stage.streaks->EndStreak();
    stage.controller->Teleport({6, top + halfBody - 0.05f, 0});
    stage.controller->SetForce({0, -2});
  };
  for (int i = 0; i < 10; ++i) {  // warm-up: pools, tweens, statistics keys
    setUp();
    stage.collisions->Update();
  }
  std::size_t allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setUp();
    state.ResumeTiming();
    testing::AllocationCounter allocations;
    stage.collisions->Update();
    allocs += allocations.Allocations();
  }
  if (stage.collisions->KillCount() < 10) state.SkipWithError("the stomps should kill");
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
void BM_StompThatKills(benchmark::State& state) { StompThatKills(state, {}); }
BENCHMARK(BM_StompThatKills);

// Three trackers hear the stomp's events and none of their conditions holds: what listening costs.
void BM_StompThatKillsWithThreeTrackers(benchmark::State& state) {
  StompThatKills(state, {{"KillXEnemiesOfType", "Potato"}, {"ReachXSecondsWithNoStomps", "30"},
                         {"GetXStreakOfEnemyTypeYTimes", "3"}});
}
BENCHMARK(BM_StompThatKillsWithThreeTrackers);

// One of them counts every stomp: the step's stored progress, log line and progress event.
void BM_StompThatKillsCountedByATracker(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  StompThatKills(state, {{"KillXEnemiesOfType", "Pea"}, {"ReachXSecondsWithNoStomps", "30"},
                         {"GetXStreakOfEnemyTypeYTimes", "3"}});
  Log::SetConsoleLevel(LogLevel::Information);
}
BENCHMARK(BM_StompThatKillsCountedByATracker);

}  // namespace
}  // namespace hopscape
