/*
 * Links an ability to its character's parts once and answers, from the current condition, whether
 * it may act.
 */
#include "platform/character/CharacterAbility.h"

#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/Health.h"
#include "platform/engine/GameObject.h"

namespace hopscape {

bool CharacterAbility::AbilityAuthorized() const {
  // The null test must precede the condition lookup; Frozen and Dead both refuse.
  return _initialized && AbilityPermitted && IsActiveAndEnabled() && _character &&
         _character->Condition().CurrentState() == ConditionState::Normal;
}

void CharacterAbility::Initialization() {
  _character = GetGameObject().GetComponentInParent<Character>();
  // Relies on the character having looked up its own parts first, as its Start does.
  _controller = _character ? _character->Controller() : GetGameObject().GetComponent<CharacterController>();
  _health = _character ? _character->GetHealth() : GetGameObject().GetComponent<Health>();
}

}  // namespace hopscape
