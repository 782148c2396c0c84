#pragma once
// Player: the goat's own behaviour, an ability of its framework character. The goat never stops
// running: it runs at Speed, turns round at walls, and the only control is the jump (handled by
// the framework's jump ability; AutoJump keeps it hopping while the button is held). On top of
// that it announces landings and jumps, mirrors its hit boxes when it turns, wears shades earned
// by a streak, takes damage with a second of invulnerability, collects gems and deals the
// attack damage of its stomps.

#include <string_view>

#include "cosmetics/Accessorizer.h"
#include "cosmetics/Damage.h"
#include "platform/character/CharacterAbility.h"
#include "platform/character/CharacterJump.h"
#include "platform/engine/Color.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Vector.h"

namespace hopscape {

class AudioSource;
class BoxCollider2D;
class FeedbackPlayer;
class GameObject;
class Template;

class Player;

/// Heard when the goat turns at a wall.
struct PlayerTurned {
  hopscape::Player* Player = nullptr;
  /// The facing after the turn.
  bool FacingRight = true;
};

class Player final : public CharacterAbility {
 public:
  /// Seconds of game time after a hit during which further hits are ignored.
  static constexpr float INVULNERABILITY_SECONDS = 1.0f;
  /// Seconds of game time after initialisation before the goat runs.
  static constexpr float START_DELAY_SECONDS = 0.1f;
  /// Seconds the model flickers after a hit.
  static constexpr float DAMAGE_FLICKER_SECONDS = 0.2f;
  static constexpr std::string_view SHADES_LOST_TEXT = "Shades lost :(";
  static constexpr Color SHADES_LOST_COLOR{1.0f, 0.2f, 0.15f, 1.0f};

  /// The shades put on at a stomp streak.
  const Template* ShadesResource = nullptr;
  /// The body box; its height sets how high the goat sits after bouncing off a creep.
  Ref<BoxCollider2D> WallCollider;
  /// The feet box: overlaps with the creeps' vulnerable boxes are stomps.
  Ref<BoxCollider2D> AttackCollider;
  /// The body box that the creeps' attack boxes hurt.
  Ref<BoxCollider2D> DefenseCollider;
  /// The goat's accessory slots; taken from the character's object when not set.
  Ref<hopscape::Accessorizer> Accessorizer;
  Ref<AudioSource> Bleater;
  /// Played at the start of every jump and on every landing; none plays nothing.
  Ref<AudioSource> JumpSound;
  Ref<AudioSource> LandSound;
  Ref<AudioSource> ShadesRockedSound;
  /// Played on every accepted hit.
  Ref<FeedbackPlayer> DamageFeedbacks;
  /// Heard when the goat turns at a wall.
  ListenerList<PlayerTurned> DirectionChanged;

  /// Hit points of a stomp before the accessories' buffs.
  int BaseAttackDamage = 10;
  /// Running speed, world units per second.
  float Speed = 12.0f;
  /// Holding the jump button keeps the goat hopping on every landing.
  bool AutoJump = false;

  /// True for a second after each accepted hit.
  bool Invulnerable() const;
  /// Whether the shades are worn in the shades slot.
  bool ShadesRocked() const;
  /// Puts the shades on (nothing when they are on already).
  void RockShades();
  /// Takes a creep's hit; true when it killed the goat.
  bool TakeDamage(Damage damage, GameObject* instigator);
  /// The damage of the goat's next stomp.
  Damage NewAttackDamage() const;
  /// A gem was picked up.
  void ReceiveGem();
  /// Grounded on this frame and not on the previous one.
  bool JustLanded() const;
  void RemoveAllAccessories();
  /// Starts a jump at once while the jump button is held.
  void HandleAutoJump();
  /// Mirrors the hit boxes to the current facing (always when forced, else on a change).
  void HandleFacing(bool force);
  /// Hooks of the collision manager after a stomp and after a kill.
  void JustBounced(GameObject& enemy);
  void JustKilledEnemy(GameObject& enemy);

  /// The jump ability on the same character, or null before initialisation.
  CharacterJump* Jumper() const { return _jumper.Get(); }

  void Initialization() override;
  void ProcessAbility() override;
  void OnRespawn() override;
  void OnDeath() override;

 protected:
  void OnDestroy() override;

 private:
  void HandleLanding();
  void Run();
  void SetHitBoxesEnabled(bool enabled);
  void OnJumpStarted(const CharacterJumpStarted& jump);
  static double Now();

  double _startTime = 0;
  double _invulnerableUntil = -1;  // game clock
  Ref<CharacterJump> _jumper;
  Subscription _jumpStarted;  // on _jumper
  bool _wasFacingRight = true;
  Vector2 _initialAttackBoxOffset{};
  Vector2 _initialDefenseBoxOffset{};
};

}  // namespace hopscape
