#pragma once
// Character: the hub of a player or AI character. It holds the facing, the movement and
// condition state machines, the model (the child object with the art), the animator link and the
// abilities, and it drives them and the CharacterController in one fixed order each frame:
//   1. abilities read input (HandleInput)
//   2. early abilities (EarlyProcessAbility)
//   3. the controller moves
//   4. movement state follows the move (falling when airborne and going down; landing ends a
//      jump or fall), and a character below the level manager's bounds is killed
//   5. abilities (ProcessAbility), then late abilities (LateProcessAbility)
//   6. animator parameters: "Grounded", "Airborne", "Running" (bools) and "ySpeed" (float), each
//      only when the animator's controller has it
// Nothing runs in a frame without game time (time scale 0), nor while the character is disabled
// or Frozen (the controller does not move then; abilities check their own authorisation).
//
// Facing mirrors the model by the sign of its local scale x (art is drawn facing right); the
// character's own object, and the hit boxes on it, are never mirrored.

#include <memory>
#include <vector>

#include "platform/character/CharacterStates.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/character/CharacterAbility.h"
#include "platform/character/CharacterController.h"
#include "platform/character/Health.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"

namespace hopscape {


enum class CharacterType { Player, AI };

/// Which way a character faces; the numbers are fixed (Left = 0, Right = 1).
enum class FacingDirection { Left = 0, Right = 1 };

/// What a designer sets on a character.
struct CharacterDef {
  CharacterType Type = CharacterType::AI;
  /// Facing when the character starts and after Reset.
  FacingDirection InitialFacing = FacingDirection::Right;
  /// Horizontal speed above which the animator's "Running" is on, world units per second.
  float RunningThreshold = 0.1f;
};

class Character final : public Component, public IUpdate {
  // Abilities are kept as Refs: one destroyed on its own simply drops out of the frame.
 public:
  explicit Character(const CharacterDef& def = {});

  CharacterType Type() const { return _def.Type; }
  void SetType(CharacterType type) { _def.Type = type; }

  // Facing.

  bool IsFacingRight() const { return _facing == FacingDirection::Right; }
  FacingDirection Facing() const { return _facing; }
  /// Turns to `direction` and mirrors the model to match (the model is mirrored even when the
  /// facing does not change, so a new model takes the facing over).
  void Face(FacingDirection direction);
  /// Turns round.
  void Flip() { Face(IsFacingRight() ? FacingDirection::Left : FacingDirection::Right); }

  // States.

  StateMachine<MovementState>& Movement() { return _movement; }
  const StateMachine<MovementState>& Movement() const { return _movement; }
  StateMachine<ConditionState>& Condition() { return _condition; }
  const StateMachine<ConditionState>& Condition() const { return _condition; }
  bool IsDead() const { return _condition.CurrentState() == ConditionState::Dead; }
  /// Not standing on the ground (no controller: never).
  bool IsAirborne() const;

  // Model and animator.

  /// The object holding the character's art, or null (then showing and hiding act on the
  /// sprite renderers of the character's own object).
  GameObject* CharacterModel() const { return _model.Get(); }
  /// Sets the model (a child object) and mirrors it to the current facing.
  void SetCharacterModel(GameObject* model);
  /// Shows or hides the model: a separate model object is activated or deactivated, the
  /// character's own sprite renderers are enabled or disabled.
  void ShowModel(bool visible);
  bool ModelShown() const { return _modelShown; }
  /// The animator fed with the parameters each frame, or null.
  Animator* CharacterAnimator() const { return _animator.Get(); }
  void SetAnimator(Animator* animator) { _animator = animator; }
  /// Takes the first animator under the model (or under the character without one), or none.
  void AssignAnimator();

  // Abilities, controller, health.

  /// The abilities driven each frame, in component order (the character's own object).
  const std::vector<Ref<CharacterAbility>>& Abilities() const { return _abilities; }
  /// The first ability of type T, or null.
  template <class T>
  T* FindAbility() const;
  /// Looks up the abilities again (after adding one) and initialises the new ones.
  void CacheAbilities();
  CharacterController* Controller() const { return _controller.Get(); }
  Health* GetHealth() const { return _health.Get(); }

  /// Back to the start: initial facing, Idle, Normal, every ability's ResetAbility.
  void Reset();
  /// Kills the character: through its Health when it has one, else directly (OnDeath).
  void Kill();
  /// Condition Dead, then every ability's death hook. Health calls this when it is killed.
  void OnDeath();
  /// Condition Normal, model shown, then every ability's respawn hook. Health::Revive and the
  /// level manager call this.
  void OnRespawn();

  void Update() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  template <class F>
  void ForEachAbility(F&& f);
  void LookUpParts();
  void UpdateMovementState();
  void UpdateAnimator();
  void CheckLevelBounds();
  void MirrorModel();

  CharacterDef _def;
  FacingDirection _facing;
  StateMachine<MovementState> _movement{MovementState::Idle};
  StateMachine<ConditionState> _condition{ConditionState::Normal};
  Ref<GameObject> _model;
  Ref<Animator> _animator;
  // Where the parameters it sets every frame sit in the animator's controller: looked up once
  // per controller rather than by name every frame.
  struct AnimatorParameters {
    std::shared_ptr<const AnimatorController> For;  // held, so that its address names it
    int Grounded = -1, Airborne = -1, YSpeed = -1, Running = -1;
  };
  AnimatorParameters _animatorParameters;
  Ref<CharacterController> _controller;
  Ref<Health> _health;
  std::vector<Ref<CharacterAbility>> _abilities;
  bool _modelShown = true;
  bool _started = false;
};

template <class T>
T* Character::FindAbility() const {
  for (const Ref<CharacterAbility>& a : _abilities)
    if (auto* t = dynamic_cast<T*>(a.Get())) return t;
  return nullptr;
}

}  // namespace hopscape
