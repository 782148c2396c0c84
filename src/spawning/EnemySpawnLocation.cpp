/*
 * Takes a portal from a pool, sets it up for this point, and activates it once its settings are in
 * place. The opened portal is remembered so that a hat can be asked for afterwards. Portals are
 * reused, so Spawn overwrites settings left by an earlier opening.
 */
#include "spawning/EnemySpawnLocation.h"

#include "core/ObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "spawning/EnemySpawner.h"

namespace hopscape {

EnemySpawner* EnemySpawnLocation::Spawn(bool randomSpawnDirection, FacingDirection spawnDirection, float spawnDelay) {
  ObjectPool* pool = PortalPool.Get();
  if (pool == nullptr) {
    Log::Error("EnemySpawnLocation: " + GetGameObject().Name() + " has no portal pool");
    return nullptr;
  }
  GameObject* portalObject = pool->Get();
  if (portalObject == nullptr) return nullptr;
  auto* portal = portalObject->GetComponent<EnemySpawner>();
  if (portal == nullptr) {
    Log::Error("EnemySpawnLocation: " + portalObject->Name() + " from the portal pool of " + GetGameObject().Name() +
               " is no portal (no EnemySpawner)");
    // Handing the object back keeps a failed opening from using up a pool entry.
    pool->GiveBack(*portalObject);
    return nullptr;
  }

  portalObject->GetTransform().SetPosition(GetTransform().Position());
  portal->PortalPool = PortalPool;
  portal->SubPool = SubPool;
  portal->Round = Round;
  // Facing and delay are forced independently: with only a delay of 2 forced, a request for Left
  // over 1 second gives Left over 2.
  if (ForceSpawnDirection) {
    portal->RandomSpawnDirection = false;
    portal->SpawnDirection = ForcedSpawnDirection;
  } else {
    portal->RandomSpawnDirection = randomSpawnDirection;
    portal->SpawnDirection = spawnDirection;
  }
  portal->SpawnDelay = ForceSpawnDelay ? ForcedSpawnDelay : spawnDelay;
  // Cleared for each opening, so WearAHat must come after Spawn.
  portal->SpawnWithHat = false;
  portal->SpawneePool = SpawneePool;

  portalObject->SetActive(true);
  _lastSpawner = portal;
  ++_spawnCount;
  return portal;
}

EnemySpawner* EnemySpawnLocation::LastSpawner() const { return _lastSpawner.Get(); }

void EnemySpawnLocation::WearAHat() {
  EnemySpawner* portal = _lastSpawner.Get();
  // A portal that closed since has gone back to its pool: a hat flag set there would land on
  // whatever creep its next opener brings out.
  if (portal == nullptr || !portal->GetGameObject().ActiveSelf()) return;
  portal->SpawnWithHat = true;
}

}  // namespace hopscape
