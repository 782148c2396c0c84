/*
 * Takes trigger requests from the event bus and accessory changes from the player's accessorizer,
 * and answers them with bus events and analytics records. Start looks up the accessorizer through
 * the first player and then subscribes; OnDisable drops the subscriptions and a later OnEnable
 * takes them again. The stampede and a newly attached accessory end in the same pair, a
 * PowerUpTriggeredEvent and a "Game_PowerupActivated" record, while a detached accessory sends
 * just a record.
 */
#include "pickups/PowerupManager.h"

#include <string>

#include "backend/AnalyticsEvent.h"
#include "core/PowerUpEvents.h"
#include "core/SceneSingleton.h"
#include "core/Svc.h"
#include "cosmetics/Accessorizer.h"
#include "cosmetics/Accessory.h"
#include "pickups/PowerUpType.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "round/Player.h"
#include "round/TimeTracker.h"
#include "spawning/EnemySpawnLocation.h"

namespace hopscape {

PowerupManager* PowerupManager::Instance() { return SceneSingleton<PowerupManager>::Instance(); }

void PowerupManager::Awake() { SceneSingleton<PowerupManager>::Claim(*this, "PowerupManager"); }

void PowerupManager::OnDestroy() { SceneSingleton<PowerupManager>::Release(*this); }

void PowerupManager::Start() {
  LevelManager* level = LevelManager::Instance();
  // Each lookup may come back null. The accessorizer is then left unset, and Subscribe still
  // listens for requests but not for accessories.
  Character* character = level != nullptr ? level->FirstPlayer() : nullptr;
  const Player* player = character != nullptr ? character->GetComponent<Player>() : nullptr;
  if (player != nullptr) _playerAccessorizer = player->Accessorizer;
  _started = true;
  Subscribe();
}

void PowerupManager::OnEnable() {
  // The goat is known from the first start on; before it, Start subscribes.
  if (_started) Subscribe();
}

void PowerupManager::OnDisable() {
  // Let go together, because Subscribe takes the whole set afresh on the next enable.
  _requests.Reset();
  _attached.Reset();
  _detached.Reset();
}

void PowerupManager::Subscribe() {
  _requests = Svc::Get<Events>().Subscribe(Listener<PowerUpTriggerRequestEvent>::Of<&PowerupManager::OnPowerUpRequested>(this));
  if (Accessorizer* accessorizer = _playerAccessorizer.Get()) {
    _attached = Subscription(accessorizer->OnAccessoryAttached, Listener<AccessorySlotChange>::Of<&PowerupManager::OnAttached>(this), *accessorizer);
    _detached = Subscription(accessorizer->OnAccessoryDetached, Listener<AccessorySlotChange>::Of<&PowerupManager::OnDetached>(this), *accessorizer);
  }
}

void PowerupManager::OnPowerUpRequested(const PowerUpTriggerRequestEvent& request) {
  if (request.PowerupName == BISON_REQUEST) SpawnBison();
}

void PowerupManager::SpawnBison() {
  // A missing location skips just the spawn; the event and the analytics record below still go
  // out.
  if (EnemySpawnLocation* location = BisonSpawner.Get()) location->Spawn(true, FacingDirection::Right, 2);
  PowerUpTriggeredEvent triggered;
  triggered.PowerUpType = std::string(SCREEN_WIPE_EVENT_NAME);
  Svc::Get<Events>().Dispatch(triggered);
  SendAnalytics("Game_PowerupActivated", SCREEN_WIPE_EVENT_NAME);
}

void PowerupManager::OnAttached(const AccessorySlotChange& change) {
  const Accessory* accessory = change.Accessory;
  if (accessory == nullptr) return;
  // Tested before the replacement check, so an Armor1x that is a replacement still raises
  // RockShadesEvent although it is not reported as triggered.
  if (accessory->AnalyticsId == PowerUpTypeName(PowerUpType::Armor1x)) Svc::Get<Events>().Dispatch(RockShadesEvent{});
  if (accessory->IsReplacement || accessory->AnalyticsId.empty()) return;
  PowerUpTriggeredEvent triggered;
  triggered.PowerUpType = accessory->AnalyticsId;
  Svc::Get<Events>().Dispatch(triggered);
  SendAnalytics("Game_PowerupActivated", accessory->AnalyticsId);
}

void PowerupManager::OnDetached(const AccessorySlotChange& change) {
  const Accessory* accessory = change.Accessory;
  // IsReplacement is not looked at here, unlike in OnAttached, so a replacement's removal is
  // recorded too.
  if (accessory == nullptr || accessory->AnalyticsId.empty()) return;
  SendAnalytics("Game_PowerupDeactivated", accessory->AnalyticsId);
}

void PowerupManager::SendAnalytics(std::string_view eventName, std::string_view type) {
  // Without a TimeTracker the record is still sent, with -1 as its time.
  const TimeTracker* timer = TimeTracker::Instance();
  AnalyticsEvent(std::string(eventName))
      .AddString("type", type)
      .AddFloat("time", timer != nullptr ? timer->CurrentRoundTimeElapsed() : -1.0f)
      .Send();
}

}  // namespace hopscape
