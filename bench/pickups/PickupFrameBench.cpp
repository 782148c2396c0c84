// The busy frame of the random waves (60 creeps, 10 portals held open) with the pickups at their
// busiest on top: ten gems bobbing, the mystery box swinging and pulsing, the HUD's gem row, and
// the bison running along a ledge above the creeps (slowed down, so it runs for the whole
// benchmark, its exit out of reach, after a first one has run the ledge at full speed). One whole 1/60 s frame per
// iteration; "allocs" should read 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "content/PickupScene.h"
#include "content/PickupTemplates.h"
#include "content/StageLayout.h"
#include "pickups/Bison.h"
#include "pickups/Gem.h"
#include "pickups/GemManager.h"
#include "pickups/MysteryBox.h"
#include "pickups/PowerupManager.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/BusyStage.h"

namespace hopscape {
namespace {

constexpr Vector2 LEDGE{0, 8};         // the bison's run, clear of the creeps below
constexpr float BENCH_BISON_SPEED = 0.1f;  // world units per second
constexpr float UNREACHED_EXIT_X = 1e6f;

/// The pickups on the busy stage; false when they did not come out as described.
bool AddPickups(bench::Stage& stage) {
  content::RegisterPickupTemplates();
  bench::Stage::Block(LEDGE, {24, 0.4f});
  content::StageLayout layout;
  layout.MysteryBox = {0, 4};
  layout.SpawnPoints.emplace("Bison", Vector2{-11, LEDGE.y + 1});
  auto& hud = CreateUIObject("HUD");
  hud.AddComponent<Canvas>();
  content::BuildPickups(layout, *stage.portals, *RectTransform::Of(hud));
  stage.Frames(2);
  GemManager* gems = GemManager::Instance();
  for (int i = 0; i < 10; ++i) {
    auto& point = GameObject::Create("GemPoint");
    point.GetTransform().SetPosition({-9.0f + 2.0f * static_cast<float>(i), 5.5f, 0});
    gems->SpawnPickup(point.GetTransform());
  }
  for (int i = 0; i < gems->GemCountForReward; ++i) gems->AddOne();  // the box, and the row filled and drained
  // A first stampede at full speed, over this stage's ledge and out: the physics grid has met
  // every cell the second one will cross.
  auto runningBison = [] {
    Bison* running = nullptr;
    for (Bison* bison : Object::FindObjectsOfType<Bison>()) {
      if (!bison->GetGameObject().ActiveInHierarchy() || !bison->Running()) continue;
      bison->PortalSpawnMinX = 6;
      bison->TeleportOutMinX = 10;
      bison->PortalSpawnPosition = {10.5f, LEDGE.y + 1};
      running = bison;
    }
    return running;
  };
  PowerupManager::Instance()->SpawnBison();
  for (int i = 0; i < 300; ++i) {
    runningBison();
    stage.Frames(1);
  }
  PowerupManager::Instance()->SpawnBison();
  stage.Frames(150);  // out of its portal and running
  Bison* running = runningBison();
  if (running == nullptr) return false;
  running->Speed = BENCH_BISON_SPEED;
  // Its exit out of reach: however long the benchmark runs, the bison never opens its exit portal
  // or teleports out (it ends up pressing against the wall at the ledge's end).
  running->PortalSpawnMinX = running->TeleportOutMinX = UNREACHED_EXIT_X;
  stage.Frames(600);
  int bobbing = 0;
  for (const Gem* gem : Object::FindObjectsOfType<Gem>()) bobbing += gem->GetGameObject().ActiveInHierarchy() ? 1 : 0;
  return bobbing == 10 && gems->MysteryBox->Openable() && running->Running() && running->GetGameObject().ActiveInHierarchy();
}

void BM_FrameWith60Creeps10Portals10GemsTheBoxAndTheBison(benchmark::State& state) {
  bench::Stage stage;
  std::vector<EnemySpawner*> open;
  if (!bench::FillBusyStage(stage, open) || !AddPickups(stage)) state.SkipWithError("the stage is not as described");
  bench::RunFrames(state, stage);
}
BENCHMARK(BM_FrameWith60Creeps10Portals10GemsTheBoxAndTheBison)->Unit(benchmark::kMicrosecond);

// The same with the stage's own collision set-up: the creeps' hit boxes notice only the goat.
void BM_FrameWith60Creeps10Portals10GemsTheBoxAndTheBisonHitBoxMatrix(benchmark::State& state) {
  bench::Stage stage;
  bench::HitBoxesNoticeOnlyThePlayer();
  std::vector<EnemySpawner*> open;
  if (!bench::FillBusyStage(stage, open) || !AddPickups(stage)) state.SkipWithError("the stage is not as described");
  bench::RunFrames(state, stage);
}
BENCHMARK(BM_FrameWith60Creeps10Portals10GemsTheBoxAndTheBisonHitBoxMatrix)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hopscape
