#pragma once
// PortalSpawner: a sub-spawner carried by a creep. While its creep lives and a round is being
// played it throws a portal out of the creep every AutoSpawnFrequency seconds (the first after
// AutoSpawnStartDelay), each tossed up and to a random side; the portal's creep comes from
// SpawneePool. It stops for good once its creep dies or it is switched off.

#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"
#include "spawning/AbstractSubSpawner.h"

namespace hopscape {

class Character;

class PortalSpawner final : public AbstractSubSpawner, public IUpdate {
 public:
  /// Force of a throw, newtons over one physics step: sideways (either way) and up.
  static constexpr float THROW_FORCE_X = 100;
  static constexpr float THROW_FORCE_Y = 200;
  static constexpr std::string_view SPAWN_BAIL_LOG = "PortalSpawner: Spawn(): Disabled, bailing!";
  static constexpr std::string_view DELAYED_BAIL_LOG = "PortalSpawner: DelayedSpawn(): Disabled, bailing!";
  static constexpr std::string_view AGAIN_LOG = "PortalSpawner: Starting DelayedSpawn again";

  /// The carrying creep's character.
  Ref<hopscape::Character> Character;
  /// Seconds from being switched on to the first throw.
  float AutoSpawnStartDelay = 3;
  /// Seconds between throws.
  float AutoSpawnFrequency = 3;

  /// Throws one portal now, unless ActuallyDead (then it logs and does nothing).
  void Spawn();
  /// The component is disabled, or its creep is dead.
  bool ActuallyDead() const;

  void Update() override;

 protected:
  void OnEnable() override;

 private:
  Task<void> DelayedSpawns();
  bool Playing() const;

  Routine _delayedSpawns;
  bool _internallyThinkImAlive = false;
};

}  // namespace hopscape
