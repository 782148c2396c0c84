/*
 * Turns game events into challenge progress. Each StartTracking runs the base class's part, reads
 * what it needs from the definition's variant and registers its listeners; the handlers then
 * decide when an event is worth an IncrementProgress. Models that judge a single round keep a
 * small state in members, which game flow events reset between rounds.
 */
#include "progression/PickupChallenges.h"

#include "cosmetics/Accessorizer.h"
#include "cosmetics/Accessory.h"
#include "cosmetics/AccessorySlot.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "progression/IRoundClock.h"

namespace hopscape {

void CollectXGemsInARound::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _gems = Variant1AsInt();
  Listen<GameFlowEvent, &CollectXGemsInARound::OnGameFlow>(this);
  Listen<GemEvent, &CollectXGemsInARound::OnGem>(this);
}

void CollectXGemsInARound::OnGameFlow(const GameFlowEvent& event) {
  // The count belongs to one round, so the death that ends it clears the gems for the next.
  if (event.CurrentState == GameFlowState::DeathStart) _gemsCollected = 0;
}

void CollectXGemsInARound::OnGem(const GemEvent&) {
  // Equality makes a round count once: with a target of 3, the third gem adds progress and the
  // fourth does not.
  if (++_gemsCollected == _gems) IncrementProgress();
}

void DeployXPowerUpYTimes::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _powerUp = Variant1AsString();
  Listen<PowerUpTriggeredEvent, &DeployXPowerUpYTimes::OnPowerUp>(this);
}

void DeployXPowerUpYTimes::OnPowerUp(const PowerUpTriggeredEvent& event) {
  // Without a name in the variant nothing matches; otherwise the type must equal it exactly.
  if (_powerUp && event.PowerUpType == *_powerUp) IncrementProgress();
}

void WearAnyShadesAndXCape::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _capeType = Variant1AsString();
  // Cleared first, so a start on a stage without a player does not keep slots from an earlier one.
  _capeSlot = Ref<AccessorySlot>();
  _shadesSlot = Ref<AccessorySlot>();
  const LevelManager* level = LevelManager::Instance();
  const Character* player = level ? level->FirstPlayer() : nullptr;
  const Accessorizer* accessorizer = player ? player->GetGameObject().GetComponent<Accessorizer>() : nullptr;
  if (accessorizer != nullptr) {
    _capeSlot = accessorizer->GetSlot(AccessorySlotType::Cape);
    _shadesSlot = accessorizer->GetSlot(AccessorySlotType::Shades);
  }
  // Without the goat's slots nothing can be worn: the challenge waits for the next stage start.
  if (!_capeSlot || !_shadesSlot) Log("no player character with cape and shades slots on the stage; not counting");
  Listen<PowerUpTriggeredEvent, &WearAnyShadesAndXCape::OnPowerUp>(this);
  Listen<RockShadesEvent, &WearAnyShadesAndXCape::OnShades>(this);
}

void WearAnyShadesAndXCape::Check() {
  const AccessorySlot* shades = _shadesSlot.Get();
  const AccessorySlot* cape = _capeSlot.Get();
  // The listeners run even when the slots were not found, so this test is what keeps such a stage
  // from counting.
  if (shades == nullptr || cape == nullptr || !_capeType) return;
  if (!shades->HasAnyAccessoryAttached()) return;
  const Accessory* worn = cape->Accessory();
  // Each event that finds both worn adds one, so a second power-up in the same outfit counts
  // again.
  if (worn != nullptr && worn->AnalyticsId == *_capeType) IncrementProgress();
}

void StayOnGondolasXSeconds::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _seconds = Variant1AsInt();
  Listen<GameFlowEvent, &StayOnGondolasXSeconds::OnGameFlow>(this);
  Listen<GondolaTopZoneEvent, &StayOnGondolasXSeconds::OnZone>(this);
  Listen<TimerChangeEvent, &StayOnGondolasXSeconds::OnTick>(this);
}

void StayOnGondolasXSeconds::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState == GameFlowState::DeathStart || event.CurrentState == GameFlowState::SpawnStart)
    _successTime = -1.0f;
}

void StayOnGondolasXSeconds::OnZone(const GondolaTopZoneEvent& event) {
  // Sets the round time from which seconds count: entering at 20 s with a variant of 5 gives 25.
  // Leaving sets -1, so coming back starts the wait anew.
  _successTime = event.Entered ? IRoundClock::Elapsed() + static_cast<float>(_seconds) : -1.0f;
}

void StayOnGondolasXSeconds::OnTick(const TimerChangeEvent&) {
  // The first test is needed because -1 means not waiting, and any elapsed time would pass the
  // second. With a limit of 25, the ticks at 25 s and 26 s each add one. Outside a round the
  // elapsed time is -1 and nothing is added.
  if (_successTime >= 0.0f && IRoundClock::Elapsed() >= _successTime) IncrementProgress();
}

void ReachGondolasInXRounds::StartTracking() {
  AbstractChallengeModel::StartTracking();
  Listen<GameFlowEvent, &ReachGondolasInXRounds::OnGameFlow>(this);
  Listen<GondolaTopSurfaceEvent, &ReachGondolasInXRounds::OnSurface>(this);
}

void ReachGondolasInXRounds::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState == GameFlowState::SpawnStart) _roundTracked = false;
}

void ReachGondolasInXRounds::OnSurface(const GondolaTopSurfaceEvent& event) {
  // Landing on a second gondola, or on the same one again, adds nothing until the next SpawnStart
  // clears the flag.
  if (!event.Entered || _roundTracked) return;
  IncrementProgress();
  _roundTracked = true;
}

}  // namespace hopscape
