#pragma once
// Bison: the stampede's runner, an ability of the bison character. Out of its portal it charges
// to the right; past PortalSpawnMinX it opens an exit portal (one that never lets a creep out),
// and at TeleportOutMinX it stops, dissolves away and goes back to its pool while the exit
// portal closes behind it.

#include "core/IPoolable.h"
#include "platform/character/CharacterAbility.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class CharacterHorizontalMovement;
class Collider2D;
class EnemySpawner;
class SpriteRenderer;
class Template;

class Bison final : public CharacterAbility, public IPoolable {
 public:
  /// Seconds of the dissolve as it teleports out.
  static constexpr float TELEPORT_SECONDS = 0.5f;
  /// Seconds after the teleport starts when the exit portal closes.
  static constexpr float PORTAL_CLOSE_DELAY = 0.2f;

  /// Running speed, world units per second.
  float Speed = 24;
  /// x at which the exit portal opens.
  float PortalSpawnMinX = 10;
  /// x at which the bison leaves.
  float TeleportOutMinX = 17;
  /// The exit portal's template.
  const Template* PortalAsset = nullptr;
  /// Where the exit portal opens, world units.
  Vector2 PortalSpawnPosition{17.25f, 0};
  /// The collider that tramples creeps.
  Ref<Collider2D> TrampleCollider;

  /// Running (not yet teleporting out).
  bool Running() const { return _enabled; }
  /// The open exit portal, or null.
  EnemySpawner* ExitPortal() const;

  void Initialization() override;
  void EarlyProcessAbility() override;
  void OnDeath() override;
  void PoolStart() override;
  void PoolDestroy() override;

 private:
  void Enable();
  void Disable();
  void OpenExitPortal();
  void TeleportOut();
  Task<void> CloseExitPortalSoon();

  bool _enabled = true;
  Ref<SpriteRenderer> _renderer;
  Ref<CharacterHorizontalMovement> _charMovement;
  Ref<Collider2D> _collider;
  Ref<EnemySpawner> _portal;
};

}  // namespace hopscape
