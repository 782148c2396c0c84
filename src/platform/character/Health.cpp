/*
 * Keeps a hit point count between 0 and the maximum, and a game-clock deadline before which damage
 * is refused. Damage records the hit first, then starts the window, the flicker and the feedback,
 * and goes on to Kill at 0. The _killed flag lets Kill act once until Revive clears it. The
 * flicker runs in a coroutine of its own, which death, revival and disabling all end through
 * StopFlicker.
 */
#include "platform/character/Health.h"

#include <algorithm>

#include "platform/character/Character.h"
#include "platform/character/FeedbackPlayer.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Awaitables.h"

namespace hopscape {

namespace {
// Game time is a sum of frame times and durations are floats: a window of exactly n frames must
// close on the nth frame.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

Health::Health(const HealthDef& def) : _def(def) {
  _def.MaximumHealth = std::max(_def.MaximumHealth, 1);
  // With a maximum of 10, an initial value of 3 stays 3, while 0 and 15 both give 10.
  _current = _def.InitialHealth > 0 ? std::min(_def.InitialHealth, _def.MaximumHealth) : _def.MaximumHealth;
}

void Health::SetMaximumHealth(int maximum) {
  _def.MaximumHealth = std::max(maximum, 1);
  _current = std::min(_current, _def.MaximumHealth);
}

Character* Health::OwnCharacter() const { return GetGameObject().GetComponent<Character>(); }

bool Health::Invulnerable() const { return _invulnerable || Clock::Main().GameTime() + TIME_EPSILON < _invulnerableUntil; }

void Health::DamageDisabled(float duration) {
  // The later deadline wins: with a window open until 5.0, one more second asked for at 3.0
  // changes nothing, but at 4.5 it moves the end to 5.5.
  _invulnerableUntil = std::max(_invulnerableUntil, Clock::Main().GameTime() + static_cast<double>(duration));
}

void Health::DamageEnabled() { _invulnerableUntil = -1; }

bool Health::Damage(int amount, GameObject* instigator, float flickerDuration, float invincibilityDuration) {
  if (_killed || Invulnerable()) return false;
  if (const Character* character = OwnCharacter(); character && character->IsDead()) return false;
  // A hit of 0 still counts as accepted: it replaces the last damage and instigator, can open a
  // window and plays the feedback.
  amount = std::max(amount, 0);
  _current = std::max(_current - amount, 0);
  _lastDamage = amount;
  _lastInstigator = instigator;
  if (invincibilityDuration > 0) DamageDisabled(invincibilityDuration);
  if (flickerDuration > 0) StartFlicker(flickerDuration);
  if (FeedbackPlayer* feedbacks = _damageFeedbacks.Get()) feedbacks->PlayFeedbacks();
  if (_current <= 0) Kill();
  return true;
}

void Health::Kill() {
  if (_killed) return;
  // Set before the hooks and listeners run, so a Damage or Kill call made from one of them returns
  // at once instead of announcing a second death.
  _killed = true;
  _current = 0;
  StopFlicker();
  Character* character = OwnCharacter();
  if (character) character->OnDeath();
  DeathListeners.Dispatch(CharacterDied{this, character, _lastInstigator.Get()});
  if (character) LevelManager::CharacterDied(*character);
}

void Health::Revive() {
  _killed = false;
  _current = _def.MaximumHealth;
  _lastInstigator = {};
  DamageEnabled();
  StopFlicker();
  // Comes last, so the respawn hooks find the health full and no longer killed.
  if (Character* character = OwnCharacter()) character->OnRespawn();
}

void Health::StartFlicker(float duration) {
  StopFlicker();
  if (!GetGameObject().ActiveInHierarchy()) return;
  GameObject* target = _flickerTarget.Get();
  if (!target)
    if (const Character* character = OwnCharacter()) target = character->CharacterModel();
  if (!target) target = &GetGameObject();
  // Switching this object itself off would end the flicker's own routine.
  const bool mayDeactivate = target != &GetGameObject() && !GetTransform().IsChildOf(target->GetTransform());
  _flicker.Begin(*target, _def.Flicker, mayDeactivate);
  // The routine waits a frame before its first Apply, so the look at time 0 is shown from here.
  _flicker.Apply(0);
  _flickerRoutine = StartCoroutine([this, duration] { return FlickerRoutine(duration); });
}

Task<void> Health::FlickerRoutine(double duration) {
  const double start = Clock::Main().GameTime();
  for (;;) {
    co_await NextFrame();
    const double elapsed = Clock::Main().GameTime() - start + TIME_EPSILON;
    if (elapsed >= duration) break;
    _flicker.Apply(elapsed);
  }
  _flicker.Restore();
}

void Health::StopFlicker() {
  StopCoroutine(_flickerRoutine);
  _flickerRoutine = {};
  // A routine stopped midway never reaches its own Restore, so the renderers are put back here.
  _flicker.Restore();
}

void Health::OnDisable() { StopFlicker(); }

}  // namespace hopscape
