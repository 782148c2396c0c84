#pragma once
// Enemy: a creep. It takes the goat's stomps (its hat first), reports its death, and goes back to
// its pool a second after dying. Creeps are pooled: PoolStart makes one fresh for a spawn.
//
// A creep carries two hit boxes besides its body: the vulnerable box (DefenseCollider, on the
// "EnemyVulnerableHitbox" layer) that the goat's feet stomp, and the attack box (AttackCollider,
// on "EnemyAttackHitbox") that hurts the goat. The attack box stays off until the creep has fully
// come out of its portal.

#include <limits>

#include "core/EnemyType.h"
#include "core/IPoolable.h"
#include "cosmetics/Accessorizer.h"
#include "cosmetics/Damage.h"
#include "cosmetics/MaterialTracker.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace hopscape {

class AudioSource;
class BoxCollider2D;
class CharacterController;
class GameObject;
class Template;

class Enemy final : public Component, public IUpdate, public IPoolable {
 public:
  /// Seconds of game time a killed creep stays before it goes back to its pool.
  static constexpr float RETURN_TO_POOL_SECONDS = 1.0f;

  hopscape::EnemyType EnemyType = EnemyType::Pea;
  /// Hit points of a touch on the goat.
  int AttackDamage = 10;
  /// The vulnerable box.
  Ref<BoxCollider2D> DefenseCollider;
  /// The attack box.
  Ref<BoxCollider2D> AttackCollider;
  /// The sound its stomps make (its stomp feedback's); the stomp effects tune it to the streak.
  Ref<AudioSource> StompSound;
  /// Still coming out of its portal (set by the spawner).
  bool Spawning = false;
  /// The hat put on by WearAHat.
  const Template* HatResource = nullptr;

  /// Takes a hit; true when it killed the creep.
  bool TakeDamage(Damage damage, GameObject* instigator);
  Damage NewAttackDamage() const { return Damage{AttackDamage}; }
  bool IsDead() const;
  /// Puts HatResource on in the hat slot.
  void WearAHat();
  /// Back to the creep's usual look (the material a flash or a fade replaced).
  void UseOriginalMaterial();

  hopscape::Health* Health() const { return _health.Get(); }
  hopscape::Character* Character() const { return _character.Get(); }
  hopscape::Accessorizer* Accessorizer() const { return _accessorizer.Get(); }

  void PoolStart() override;
  void PoolDestroy() override;
  void Update() override;

 protected:
  void Awake() override;

 private:
  void LookUpParts();
  void Killed();
  void Disable();
  void HandleFacing(bool force);

  Ref<BoxCollider2D> _collider;
  Ref<CharacterController> _controller;
  Ref<hopscape::Character> _character;
  Ref<hopscape::Accessorizer> _accessorizer;
  Ref<hopscape::Health> _health;
  hopscape::MaterialTracker _materialTracker;
  bool _partsKnown = false;
  bool _wasFacingRight = true;
  Vector2 _initialAttackBoxOffset{};
  Vector2 _initialDefenseBoxOffset{};
  double _returnToPoolAt = std::numeric_limits<double>::infinity();  // game clock
};

}  // namespace hopscape
