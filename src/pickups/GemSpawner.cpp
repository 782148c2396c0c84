/*
 * Each SpawnStart clears this point's old gem and starts a delayed spawn through the gem manager.
 * The gem is remembered together with its hand-out number, because pooled gems are used again
 * elsewhere.
 */
#include "pickups/GemSpawner.h"

#include "core/GameFlowState.h"
#include "core/Svc.h"
#include "pickups/Gem.h"
#include "pickups/GemManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Waits.h"

namespace hopscape {

void GemSpawner::OnEnable() {
  _gameFlow = Svc::Get<Events>().Subscribe(Listener<GameFlowEvent>::Of<&GemSpawner::OnGameFlow>(this));
}

void GemSpawner::OnDisable() { _gameFlow.Reset(); }

Gem* GemSpawner::CurrentGem() const {
  Gem* gem = _gem.Get();
  // The same object with a higher hand-out count is serving another place, so it must not be
  // removed from here.
  const bool ours = gem != nullptr && gem->HandOuts() == _gemHandOut && gem->GetGameObject().ActiveSelf();
  return ours ? gem : nullptr;
}

void GemSpawner::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState != GameFlowState::SpawnStart) return;
  // Drops a spawn still waiting from the previous round, which would otherwise add a second gem.
  StopAllCoroutines();
  if (Gem* old = CurrentGem()) old->SelfDestructNow();
  _gem = {};
  StartCoroutine([this] { return SpawnAfterDelay(); });
}

Task<void> GemSpawner::SpawnAfterDelay() {
  co_await WaitGameSeconds(Delay);
  GemManager* gems = GemManager::Instance();
  Gem* gem = gems != nullptr ? gems->SpawnPickup(GetTransform()) : nullptr;
  _gem = gem;
  _gemHandOut = gem != nullptr ? gem->HandOuts() : 0;
}

}  // namespace hopscape
