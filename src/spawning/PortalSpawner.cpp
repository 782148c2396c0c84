#include "spawning/PortalSpawner.h"

#include <string>

#include "core/ObjectPool.h"
#include "platform/character/Character.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Waits.h"
#include "spawning/EnemySpawner.h"

namespace hopscape {

bool PortalSpawner::Playing() const {
  const IRoundPlay* round = Round.Get();
  return round != nullptr && round->IsCurrentlyPlaying();
}

bool PortalSpawner::ActuallyDead() const {
  const hopscape::Character* character = Character.Get();
  return !Enabled() || (character != nullptr && character->IsDead());
}

void PortalSpawner::OnEnable() {
  _internallyThinkImAlive = true;
  // Switching the component off leaves its routine running; switched on again it starts afresh.
  StopCoroutine(_delayedSpawns);
  _delayedSpawns = StartCoroutine([this] { return DelayedSpawns(); });
}

Task<void> PortalSpawner::DelayedSpawns() {
  co_await WaitGameSeconds(AutoSpawnStartDelay);
  while (Playing()) {
    Spawn();
    co_await WaitGameSeconds(AutoSpawnFrequency);
    if (ActuallyDead()) {
      Log::Debug(DELAYED_BAIL_LOG);
      co_return;
    }
    Log::Debug(AGAIN_LOG);
  }
}

void PortalSpawner::Update() {
  if (!_internallyThinkImAlive || !ActuallyDead()) return;
  // The creep died between two throws: no further throw, and the same word as the timed check.
  StopAllCoroutines();
  _internallyThinkImAlive = false;
  Log::Debug(DELAYED_BAIL_LOG);
}

void PortalSpawner::Spawn() {
  if (ActuallyDead()) {
    Log::Debug(SPAWN_BAIL_LOG);
    return;
  }
  ObjectPool* pool = PortalPool.Get();
  GameObject* portalObject = pool != nullptr ? pool->Get() : nullptr;
  if (portalObject == nullptr) {
    if (pool == nullptr) Log::Error("PortalSpawner: " + GetGameObject().Name() + " has no portal pool to throw from");
    return;
  }
  auto* portal = portalObject->GetComponent<EnemySpawner>();
  if (portal == nullptr) {
    Log::Error("PortalSpawner: " + portalObject->Name() + " is no portal (no EnemySpawner)");
    pool->GiveBack(*portalObject);
    return;
  }
  portalObject->GetTransform().SetPosition(GetTransform().Position());
  // Facing, delay and sub-pool stay as the portal holds them; only the creeps change.
  portal->SpawneePool = SpawneePool;
  portal->Round = Round;
  portalObject->SetActive(true);
  const float side = EngineRandom::Value() > 0.5f ? 1.0f : -1.0f;
  portal->Launch({side * THROW_FORCE_X, THROW_FORCE_Y});
}

}  // namespace hopscape
