#pragma once
// Health: hit points of a character (or of anything that can be destroyed). Damage lowers them,
// may start a flicker of the model and a window of invincibility, and plays the damage feedback;
// at zero the owner is killed: its Character's condition becomes Dead and its abilities' death
// hooks run, the death listeners hear it once, and for a player character the level manager
// raises the player-death notification. Revive brings it back at full health.
//
// Times are seconds of game time. The invincibility window is a deadline on the game clock, so
// Health has no per-frame work; only a running flicker costs a routine.

#include "platform/character/FeedbackPlayer.h"
#include "platform/character/SpriteFlicker.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Routine.h"

namespace hopscape {

class Character;
class Health;

/// Heard once when a Health is killed.
struct CharacterDied {
  Health* DeadHealth = nullptr;
  /// The character that died, or null for a Health without one.
  Character* DeadCharacter = nullptr;
  /// Who dealt the last damage, or null (killed directly).
  GameObject* Instigator = nullptr;
};

/// What a designer sets on a health.
struct HealthDef {
  /// Hit points at full health.
  int MaximumHealth = 10;
  /// Hit points when the object starts; at most MaximumHealth; 0 or less means MaximumHealth.
  int InitialHealth = 0;
  /// Looks of the damage flicker.
  FlickerDef Flicker{};
};

class Health final : public Component {
 public:
  explicit Health(const HealthDef& def = {});

  int MaximumHealth() const { return _def.MaximumHealth; }
  /// Sets the maximum (at least 1); the current health is kept within it.
  void SetMaximumHealth(int maximum);
  int CurrentHealth() const { return _current; }
  /// Whether the health was killed and not revived since.
  bool Killed() const { return _killed; }

  /// Whether damage is refused now: the designer switch, or an invincibility window still open.
  bool Invulnerable() const;
  /// The designer switch (kept until changed; the windows are separate).
  void SetInvulnerable(bool invulnerable) { _invulnerable = invulnerable; }
  /// Opens an invincibility window of `duration` seconds from now (a longer one already open is
  /// kept).
  void DamageDisabled(float duration);
  /// Closes any invincibility window.
  void DamageEnabled();

  /// Takes `amount` hit points (a negative amount counts as 0), dealt by `instigator` (may be
  /// null), then: flickers the model for `flickerDuration` seconds, refuses further damage for
  /// `invincibilityDuration` seconds, plays the damage feedback, and kills when the health
  /// reaches 0. Returns false, doing nothing, while Invulnerable or dead.
  bool Damage(int amount, GameObject* instigator, float flickerDuration, float invincibilityDuration);
  /// Kills at once (health 0), whatever the invulnerability; nothing when already dead.
  void Kill();
  /// Back to life: full health, not killed, invincibility and flicker ended, and the character's
  /// respawn (condition Normal, model shown, the abilities' respawn hooks).
  void Revive();
  /// Current health := MaximumHealth (nothing else changes).
  void ResetHealthToMaxHealth() { _current = _def.MaximumHealth; }

  /// The feedback played on every accepted damage, or null.
  FeedbackPlayer* DamageFeedbacks() const { return _damageFeedbacks.Get(); }
  void SetDamageFeedbacks(FeedbackPlayer* feedbacks) { _damageFeedbacks = feedbacks; }
  /// The object that flickers: set here, else the character's model, else this object.
  void SetFlickerTarget(GameObject* target) { _flickerTarget = target; }
  /// Whether a damage flicker is running.
  bool Flickering() const { return _flickerRoutine.Running(); }
  /// Who dealt the last accepted damage, or null.
  GameObject* LastInstigator() const { return _lastInstigator.Get(); }
  /// Amount of the last accepted damage.
  int LastDamage() const { return _lastDamage; }

  /// Heard once per death, after the character's death hooks ran.
  ListenerList<CharacterDied> DeathListeners;

 protected:
  void OnDisable() override;

 private:
  Task<void> FlickerRoutine(double duration);
  void StartFlicker(float duration);
  void StopFlicker();
  Character* OwnCharacter() const;

  HealthDef _def;
  int _current = 0;
  bool _killed = false;
  bool _invulnerable = false;
  double _invulnerableUntil = -1;
  int _lastDamage = 0;
  Ref<GameObject> _lastInstigator;
  Ref<FeedbackPlayer> _damageFeedbacks;
  Ref<GameObject> _flickerTarget;
  SpriteFlicker _flicker;
  Routine _flickerRoutine;
};

}  // namespace hopscape
