#pragma once
// EnemySpawnLocation: a fixed point of the stage where portals open. It knows the pools its
// portals and creeps come from (the creep pool decides the kind), and may force the facing and
// the materialisation time of its creeps whatever the caller asks.

#include "platform/character/Character.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "round/IRoundPlay.h"

namespace hopscape {

class EnemySpawner;
class ObjectPool;

class EnemySpawnLocation final : public Component {
 public:
  /// Pool of portals.
  Ref<ObjectPool> PortalPool;
  /// Pool of this location's creeps.
  Ref<ObjectPool> SpawneePool;
  /// Handed to the creep's sub-spawner, if the creep has one; may be empty.
  Ref<ObjectPool> SubPool;
  /// The round the portals' creeps act in (handed on with SubPool).
  Ref<IRoundPlay> Round;
  /// When set, the caller's facing is ignored for ForcedSpawnDirection.
  bool ForceSpawnDirection = false;
  FacingDirection ForcedSpawnDirection = FacingDirection::Right;
  /// When set, the caller's delay is ignored for ForcedSpawnDelay (seconds).
  bool ForceSpawnDelay = false;
  float ForcedSpawnDelay = 2;

  /// Opens one portal here: its creep faces `spawnDirection`, or a random way when
  /// `randomSpawnDirection`, and materialises over `spawnDelay` seconds. Returns the portal, or
  /// null (with an error logged) when the portal pool is missing or makes no portal.
  EnemySpawner* Spawn(bool randomSpawnDirection, FacingDirection spawnDirection, float spawnDelay);
  /// Gives the creep of the portal opened last a hat. Call it right after Spawn, in the same
  /// step: the hat goes on when the portal has grown in (at least 0.5 s later).
  void WearAHat();

  /// The portal opened by the latest Spawn (gone or reused once it closed).
  EnemySpawner* LastSpawner() const;
  /// Portals opened here so far (diagnostics).
  int SpawnCount() const { return _spawnCount; }

 private:
  Ref<EnemySpawner> _lastSpawner;
  int _spawnCount = 0;
};

}  // namespace hopscape
