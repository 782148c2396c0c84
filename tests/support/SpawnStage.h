#pragma once
// SpawnStage: a stage for the spawning tests. A floor from x -20 to 20 with its top at y 0 and
// walls at x -12 and 12; the HyperPool with a portal pool and one creep pool per kind (E1 peas,
// E2 hotdogs, E3 potatoes); the thirteen spawn locations, each at its own spot; the spawn script
// and its random waves; an announcer, a HUD with its random-mode icon, the round timer, an
// analytics sink that remembers, and the round-play switch.
//
// The portal and the creeps are the game's own templates. As in the game, the potatoes throw
// portals of peas; here those peas come from a pool of their own ("thrown"), so the peas the
// locations bring and the thrown ones are counted apart. A Timeline records, frame by frame,
// which location opened a portal (and whether its creep gets a hat), what was announced and
// which analytics events went out, with the game time.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/ActorTemplates.h"
#include "content/AnnouncerTemplates.h"
#include "core/Events.h"
#include "core/GameFlowState.h"
#include "core/HyperPool.h"
#include "core/ObjectPool.h"
#include "cosmetics/Accessorizer.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/Health.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/Announcer.h"
#include "round/AnnouncerText.h"
#include "round/Enemy.h"
#include "round/HUDView.h"
#include "round/IRoundPlay.h"
#include "round/TimeTracker.h"
#include "spawning/EnemySpawnLocation.h"
#include "spawning/EnemySpawner.h"
#include "spawning/PortalSpawner.h"
#include "spawning/RandomSpawnScript.h"
#include "spawning/SpawnLocation.h"
#include "spawning/SpawnScript.h"
#include "spawning/Spawnable.h"
#include "support/CharacterStage.h"
#include "support/TestWorld.h"

namespace hopscape::testing {

/// What happened on the stage, with the game time, in the order it happened.
struct TimelineEntry {
  double Time = 0;
  std::string What;
};

/// Stands in for the round manager: a round is in play until a test says otherwise.
class RoundInPlay final : public Component, public IRoundPlay {
 public:
  bool Playing = true;
  bool IsCurrentlyPlaying() const override { return Playing; }
};

class SpawnStageTest : public WorldTest {
 protected:
  static constexpr float WALL_X = 12;
  static constexpr float FRAME = 1.0f / 60;

  SpawnStageTest() {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    content::RegisterActorTemplates();
    content::RegisterAnnouncerTemplates();
    analytics = static_cast<FakeAnalyticsSink*>(&AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()));

    auto& hyper = GameObject::Create("HyperPool");
    hyper.AddComponent<HyperPool>().ImmediatePreload = false;
    portals = &AddPool(hyper, "Portals", content::PORTAL_TEMPLATE);
    peas = &AddPool(hyper, "Peas", content::PEA_TEMPLATE);
    hotdogs = &AddPool(hyper, "Hotdogs", content::HOTDOG_TEMPLATE);
    potatoes = &AddPool(hyper, "Potatoes", content::POTATO_TEMPLATE);
    thrown = &AddPool(hyper, "Thrown Peas", content::PEA_TEMPLATE);
    round = &GameObject::Create("Round").AddComponent<RoundInPlay>();

    AddBlock("Floor", {0, -0.5f}, {40, 1});
    AddBlock("LeftWall", {-WALL_X - 0.5f, 5}, {1, 10});
    AddBlock("RightWall", {WALL_X + 0.5f, 5}, {1, 10});

    auto& scriptObject = GameObject::Create("SpawnScript");
    script = &scriptObject.AddComponent<SpawnScript>();
    random = &GameObject::Create("RandomSpawnScript").AddComponent<RandomSpawnScript>();
    random->Parent = script;
    script->RandomSpawnScript = random;
    for (const SpawnLocation location : ALL_SPAWN_LOCATIONS) {
      const Vector2 at = PositionOf(location);
      auto& object = GameObject::Create(std::string(SpawnLocationName(location)));
      object.GetTransform().SetPosition({at.x, at.y, 0});
      auto& loc = object.AddComponent<EnemySpawnLocation>();
      loc.PortalPool = portals;
      loc.SpawneePool = PoolOf(location);
      if (loc.SpawneePool == potatoes) loc.SubPool = thrown;
      loc.Round = round;
      locations[SpawnLocationIndex(location)] = &loc;
    }
    WireScriptLocations();

    auto& canvas = CreateUIObject("Canvas");
    canvas.AddComponent<Canvas>();
    announcer = &CreateUIObject("Announcer", &canvas.GetTransform()).AddComponent<Announcer>();
    announcer->TextResource = Templates::Find(content::ANNOUNCER_TEXT_PATH);
    auto& hudObject = CreateUIObject("HUD", &canvas.GetTransform());
    hud = &hudObject.AddComponent<HUDView>();
    randomIcon = &CreateUIObject("RandomIcon", &hudObject.GetTransform());
    hud->RandomIcon = randomIcon;
    timer = &GameObject::Create("TimeTracker").AddComponent<TimeTracker>();
    world.Step(FRAME);  // everything awake and started
  }

  ~SpawnStageTest() override {
    AnalyticsSinks::RemoveAll();
  }

  /// Where each location stands: every one at its own spot, E3 and the top ones off the floor.
  static Vector2 PositionOf(SpawnLocation location) {
    constexpr Vector2 spots[SPAWN_LOCATION_COUNT] = {
        {-10, 0.5f}, {10, 0.5f}, {0, 0.5f}, {-6, 6}, {6, 6}, {-8, 3}, {0, 3},
        {8, 3},      {0, 1.5f},  {-5, 1.5f}, {5, 1.5f}, {-4, 7}, {4, 7},
    };
    return spots[SpawnLocationIndex(location)];
  }

  ObjectPool* PoolOf(SpawnLocation location) const {
    const std::string_view name = SpawnLocationName(location);
    if (name.starts_with("E1")) return peas;
    if (name.starts_with("E2")) return hotdogs;
    return potatoes;
  }

  EnemySpawnLocation& Location(SpawnLocation location) { return *locations[SpawnLocationIndex(location)]; }

  void WireScriptLocations() {
    using L = SpawnLocation;
    script->E1FarLeft = &Location(L::E1FarLeft);
    script->E1FarRight = &Location(L::E1FarRight);
    script->E1LowCenter = &Location(L::E1LowCenter);
    script->E1TopLeft = &Location(L::E1TopLeft);
    script->E1TopRight = &Location(L::E1TopRight);
    script->E2MidLeft = &Location(L::E2MidLeft);
    script->E2MidCenter = &Location(L::E2MidCenter);
    script->E2MidRight = &Location(L::E2MidRight);
    script->E3LowCenter = &Location(L::E3LowCenter);
    script->E3LowLeft = &Location(L::E3LowLeft);
    script->E3LowRight = &Location(L::E3LowRight);
    script->E3TopLeft = &Location(L::E3TopLeft);
    script->E3TopRight = &Location(L::E3TopRight);
  }

  /// Publishes the flow's SpawnComplete (the round manager's doing in the game) and marks the time.
  void SpawnComplete() {
    Svc::Get<Events>().Dispatch(GameFlowEvent{{}, GameFlowState::SpawnStart, GameFlowState::SpawnComplete});
    Mark();
  }

  /// Timeline times count from now.
  void Mark() { _origin = Clock::Main().GameTime(); }
  double Now() const { return Clock::Main().GameTime() - _origin; }

  /// Plays `seconds` in frames of `step`, recording the timeline after every frame.
  void Watch(double seconds, double step = FRAME) {
    const double end = Clock::Main().GameTime() + seconds - 1e-9;
    while (Clock::Main().GameTime() < end) {
      world.Step(step);
      Record();
    }
  }

  /// Records what changed since the last call.
  void Record() {
    for (const SpawnLocation location : ALL_SPAWN_LOCATIONS) {
      const int count = Location(location).SpawnCount();
      int& seen = _spawnsSeen[SpawnLocationIndex(location)];
      // The hat is asked for in the same step as the spawn, so the portal holds the flag by now.
      const EnemySpawner* last = Location(location).LastSpawner();
      const char* hat = last != nullptr && last->SpawnWithHat ? " with hat" : "";
      for (; seen < count; ++seen) timeline.push_back({Now(), "spawn " + std::string(SpawnLocationName(location)) + hat});
    }
    std::vector<AnnouncerText*> texts;
    announcer->GetGameObject().GetComponentsInChildren(texts);
    std::vector<Ref<AnnouncerText>> shown;
    for (AnnouncerText* text : texts) {
      shown.emplace_back(text);
      bool known = false;
      for (const Ref<AnnouncerText>& old : _texts) known = known || old == text;
      if (!known) timeline.push_back({Now(), "say " + text->Text->GetText()});
    }
    _texts = std::move(shown);
    for (; _eventsSeen < analytics->Events.size(); ++_eventsSeen) {
      const FakeAnalyticsSink::Event& e = analytics->Events[_eventsSeen];
      std::string line = "event " + e.Name;
      if (e.Properties.contains("wave")) line += " wave=" + e.Properties["wave"].dump();
      timeline.push_back({Now(), line});
    }
  }

  /// The timeline entries whose text starts with `prefix` ("" for all), as "time what" with the
  /// time rounded to a tenth of a second.
  std::vector<std::string> Lines(std::string_view prefix = "") const {
    std::vector<std::string> lines;
    for (const TimelineEntry& e : timeline) {
      if (!std::string_view(e.What).starts_with(prefix)) continue;
      char time[32];
      std::snprintf(time, sizeof time, "%.1f ", e.Time);
      lines.push_back(time + e.What);
    }
    return lines;
  }

  /// Active copies in `pool`.
  static std::vector<GameObject*> Taken(const ObjectPool& pool) {
    std::vector<GameObject*> taken;
    for (GameObject* object : pool.GetAllObjects())
      if (object->ActiveSelf()) taken.push_back(object);
    return taken;
  }

  static bool WearsHat(const GameObject& creep) {
    const auto* accessorizer = creep.GetComponent<Accessorizer>();
    return accessorizer != nullptr && accessorizer->HasAccessoryAttachedOn(AccessorySlotType::Hat);
  }


  std::vector<TimelineEntry> timeline;
  FakeAnalyticsSink* analytics = nullptr;
  ObjectPool* portals = nullptr;
  ObjectPool* peas = nullptr;
  ObjectPool* hotdogs = nullptr;
  ObjectPool* potatoes = nullptr;
  /// Where the peas of the potatoes' thrown portals come from.
  ObjectPool* thrown = nullptr;
  EnemySpawnLocation* locations[SPAWN_LOCATION_COUNT] = {};
  SpawnScript* script = nullptr;
  RandomSpawnScript* random = nullptr;
  Announcer* announcer = nullptr;
  HUDView* hud = nullptr;
  GameObject* randomIcon = nullptr;
  TimeTracker* timer = nullptr;
  RoundInPlay* round = nullptr;

 private:
  static ObjectPool& AddPool(GameObject& hyper, const std::string& name, std::string_view path) {
    auto& pool = GameObject::Create(name + " Pool", &hyper.GetTransform()).AddComponent<ObjectPool>();
    pool.Resource = Templates::Find(path);
    return pool;
  }

  double _origin = 0;
  int _spawnsSeen[SPAWN_LOCATION_COUNT] = {};
  std::vector<Ref<AnnouncerText>> _texts;
  std::size_t _eventsSeen = 0;
};

}  // namespace hopscape::testing
