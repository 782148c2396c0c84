#include "pickups/GemSpawner.h"

#include "core/Svc.h"
#include "pickups/Gem.h"
#include "pickups/GemManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Waits.h"
#include "round/GameFlowState.h"

namespace hopscape {

void GemSpawner::OnEnable() {
  _gameFlow = Svc::Get<Events>().Subscribe(Listener<GameFlowEvent>::Of<&GemSpawner::OnGameFlow>(this));
}

void GemSpawner::OnDisable() { _gameFlow.Reset(); }

Gem* GemSpawner::CurrentGem() const { return _gem.Get(); }

void GemSpawner::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState != GameFlowState::SpawnStart) return;
  StopAllCoroutines();
  // A pooled gem handed out again belongs to someone else by now: only one still out is ours.
  if (Gem* old = _gem.Get(); old != nullptr && old->GetGameObject().ActiveSelf() && !old->SelfDestructActivated())
    old->SelfDestructNow();
  _gem = {};
  StartCoroutine([this] { return SpawnAfterDelay(); });
}

Task<void> GemSpawner::SpawnAfterDelay() {
  co_await WaitGameSeconds(Delay);
  if (GemManager* gems = GemManager::Instance()) _gem = gems->SpawnPickup(GetTransform());
}

}  // namespace hopscape
