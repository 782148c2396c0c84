#pragma once
// CharacterAbility: the base of what a character can do (walk, jump, the game's own behaviours).
// An ability is a component on the character's object; it has no Update of its own. The
// Character calls its hooks every frame, in this order over all its abilities (each pass in
// component order):
//   HandleInput -> EarlyProcessAbility -> (the controller moves) -> ProcessAbility
//   -> LateProcessAbility
// An ability acts only while it is enabled and AbilityPermitted; AbilityAuthorized() tells.

#include "platform/character/CharacterStates.h"
#include "platform/engine/Component.h"

namespace hopscape {

class Character;
class CharacterController;
class Health;

class CharacterAbility : public Component {
 public:
  /// Designer switch: false keeps the ability from acting (its hooks are still called).
  bool AbilityPermitted = true;

  /// Enabled, permitted, on an initialised character whose condition lets abilities act
  /// (Normal).
  virtual bool AbilityAuthorized() const;

  /// Once, when the character starts (or when it takes this ability on later): look up what the
  /// ability needs. The base links the character, its controller and its health.
  virtual void Initialization();
  /// Reads the buttons the ability cares about; first hook of the frame.
  virtual void HandleInput() {}
  /// Before the controller moves: what should act on this frame's move (a jump, a walk speed).
  virtual void EarlyProcessAbility() {}
  /// After the controller moved: reacts to what the move found (landing, walls).
  virtual void ProcessAbility() {}
  /// After every ability processed.
  virtual void LateProcessAbility() {}
  /// Back to its initial state (the character's Reset).
  virtual void ResetAbility() {}
  /// The character came back to life (LevelManager::Respawn, Health::Revive).
  virtual void OnRespawn() {}
  /// The character died (Health::Kill), after its condition became Dead.
  virtual void OnDeath() {}

  /// The character this ability belongs to, or null before initialisation.
  Character* GetCharacter() const { return _character; }
  CharacterController* Controller() const { return _controller; }
  Health* GetHealth() const { return _health; }
  bool Initialized() const { return _initialized; }

 protected:
  CharacterAbility() = default;

  Character* _character = nullptr;
  CharacterController* _controller = nullptr;
  Health* _health = nullptr;

 private:
  friend class Character;
  bool _initialized = false;
};

}  // namespace hopscape
