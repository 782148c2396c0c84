/*
 * Switches the gem row off at SpawnStart and on at a gem event, leaving it alone if already
 * active. Both subscriptions last only while this component is enabled.
 */
#include "pickups/GemRowActivator.h"

#include "core/GameFlowState.h"
#include "core/GemEvent.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"

namespace hopscape {

void GemRowActivator::OnEnable() {
  _gameFlow = Svc::Get<Events>().Subscribe(Listener<GameFlowEvent>::Of<&GemRowActivator::OnGameFlow>(this));
  _gems = Svc::Get<Events>().Subscribe(Listener<GemEvent>::Of<&GemRowActivator::OnGem>(this));
}

void GemRowActivator::OnDisable() {
  _gameFlow.Reset();
  _gems.Reset();
}

void GemRowActivator::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState != GameFlowState::SpawnStart) return;
  // The row must be a separate object: hiding this component's own would end its subscriptions,
  // and no gem could show the row again.
  if (GameObject* row = GemRow.Get()) row->SetActive(false);
}

void GemRowActivator::OnGem(const GemEvent&) {
  GameObject* row = GemRow.Get();
  if (row != nullptr && !row->ActiveSelf()) row->SetActive(true);
}

}  // namespace hopscape
