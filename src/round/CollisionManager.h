#pragma once
// CollisionManager: decides, once per frame, whether the goat stomped a creep and whether a creep
// hurt the goat. A stomp bounces the goat up, damages the creep, feeds the streak, counts a kill
// and jolts the camera; a creep's attack box on the goat's body hurts the goat. A scene
// singleton of the stage, on the round manager's object.

#include <array>
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterJump.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Vector.h"
#include "platform/physics/ContactFilter2D.h"
#include "round/Player.h"
#include "round/TrackingCamera.h"

namespace hopscape {

class Collider2D;
class Enemy;

class CollisionManager final : public Component, public IUpdate {
 public:
  /// Shake of the camera after a stomp: amplitude (world units) and seconds.
  static constexpr float STOMP_SHAKE_INTENSITY = 0.1f;
  static constexpr float STOMP_SHAKE_SECONDS = 0.2f;
  static constexpr std::string_view MASH_POTATO_TEXT = "Mash potato";

  /// The stage's collision manager, or null.
  static CollisionManager* Instance();

  /// The goat's velocity after bouncing off a creep, world units per second.
  Vector2 StompKnockbackForce{0, 15};
  /// The camera whose knock targets jolt; the stage's camera when not set.
  Ref<hopscape::TrackingCamera> TrackingCamera;
  bool StompsEnabled = true;
  bool DamageEnabled = true;

  /// Kills in the current round.
  int KillCount() const { return _killCount; }
  void ResetKillCount() { _killCount = 0; }

  /// Of the colliders in `overlaps`, the one the goat's feet at height `thresholdY` land on: the
  /// highest box top at or below the threshold, the later one winning a tie; null when none.
  static Collider2D* BestStomp(const std::vector<Collider2D*>& overlaps, float thresholdY);

  void Update() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LookUpPlayer();
  void Unsubscribe();
  void HandleStomps();
  void HandleDamage();
  void Bounce(const Collider2D& stomped);
  void CountKill(const Enemy& enemy);
  void KnockForStomp();
  void OnDirectionChanged(const PlayerTurned& turn);
  void OnJumpStarted(const CharacterJumpStarted& jump);
  hopscape::TrackingCamera* Camera() const;

  ContactFilter2D _enemyAttackFilter;
  ContactFilter2D _enemyVulnFilter;
  Ref<hopscape::Character> _character;
  Ref<CharacterController> _controller;
  Ref<Player> _player;
  Ref<CharacterJump> _jumper;
  Subscription _directionChanged;  // on _player
  Subscription _jumpStarted;       // on _jumper
  std::vector<Collider2D*> _overlaps;
  std::array<std::string, 3> _kindStatNames;  // "CreepsStomped" + kind, by kind number
  int _killCount = 0;
};

}  // namespace hopscape
