#pragma once
// PickupStage: the round's small stage (RoundStage) with the game's own pickups built on it: the
// gem keeper and its pool, the mystery box with its four rewards, the power-up manager with the
// bison's portal point at the left wall, and the HUD's gem row, plus a recording analytics sink.

#include <memory>
#include <string>
#include <vector>

#include "content/PickupScene.h"
#include "content/PickupTemplates.h"
#include "content/StageLayout.h"
#include "core/GameFlowState.h"
#include "core/GemEvent.h"
#include "core/ObjectPool.h"
#include "core/PowerUpEvents.h"
#include "cosmetics/Accessory.h"
#include "cosmetics/RemovalTimer.h"
#include "pickups/Gem.h"
#include "pickups/GemManager.h"
#include "pickups/MysteryBox.h"
#include "pickups/PowerupManager.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/engine/Object.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EventTrace.h"
#include "support/RoundStage.h"

namespace hopscape::testing {

class PickupStageTest : public RoundStageTest {
 protected:
  static constexpr Vector2 BOX_AT{0, 3};
  static constexpr Vector2 BISON_AT{-11, 0.8f};

  PickupStageTest() : sink(static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()))) {
    content::RegisterPickupTemplates();
    auto& portals = GameObject::Create("Portals").AddComponent<ObjectPool>();
    portals.Resource = Templates::Find(content::PORTAL_TEMPLATE);
    portals.AmountToPool = 4;
    content::StageLayout layout;
    layout.MysteryBox = BOX_AT;
    layout.SpawnPoints.emplace("Bison", BISON_AT);
    auto& hud = CreateUIObject("HUD");
    hud.AddComponent<Canvas>();
    content::BuildPickups(layout, portals, *RectTransform::Of(hud));
    gems = GemManager::Instance();
    box = gems->MysteryBox.Get();
    powerups = PowerupManager::Instance();
    trace.Record<GemEvent>([](const GemEvent& e) { return "gem " + std::to_string(e.Slot); });
    trace.Record<PowerUpTriggeredEvent>([](const PowerUpTriggeredEvent& e) { return "triggered " + e.PowerUpType; });
    trace.Record<PowerUpTriggerRequestEvent>([](const PowerUpTriggerRequestEvent& e) { return "request " + e.PowerupName; });
    trace.Record<RockShadesEvent>([](const RockShadesEvent&) { return std::string("shades"); });
    world.Frames(2);
  }
  ~PickupStageTest() override { AnalyticsSinks::RemoveAll(); }

  void StartRound() { Svc::Get<Events>().Dispatch(GameFlowEvent{{}, GameFlowState::LevelStart, GameFlowState::SpawnStart}); }

  /// The "type" of every analytics event named `name`, in the order sent.
  std::vector<std::string> Sent(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : sink.Events)
      if (e.Name == name) out.push_back(e.Properties.value("type", std::string("?")));
    return out;
  }

  /// Trace lines that begin with `prefix`.
  std::vector<std::string> Traced(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : trace.Lines)
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  /// The slot of `type` on the goat.
  AccessorySlot& GoatSlot(AccessorySlotType type) const { return *goat->Accessorizer->GetSlot(type); }

  FakeAnalyticsSink& sink;
  GemManager* gems = nullptr;
  MysteryBox* box = nullptr;
  PowerupManager* powerups = nullptr;
  EventTrace trace;
};

}  // namespace hopscape::testing
