/*
 * Turns a stored steering value, or a forced direction overriding it, into controller speed,
 * facing and the Idle or Walking state.
 */
#include "platform/character/CharacterHorizontalMovement.h"

#include <algorithm>

#include "platform/character/CharacterController.h"

namespace hopscape {

CharacterHorizontalMovement::CharacterHorizontalMovement(const CharacterHorizontalMovementDef& def) : _def(def) {}

void CharacterHorizontalMovement::SetHorizontalMove(float move) { _move = std::clamp(move, -1.0f, 1.0f); }

void CharacterHorizontalMovement::EarlyProcessAbility() {
  if (!AbilityAuthorized() || !_controller) return;
  const float move = _forced ? (*_forced == FacingDirection::Right ? 1.0f : -1.0f) : _move;
  // Written even when the move is zero, so the character stops at once and earlier horizontal
  // force is replaced; half a move at speed 6 gives 3.
  _controller->SetHorizontalForce(move * _def.MovementSpeed * MovementSpeedMultiplier);
  if (_def.FlipCharacterToFaceDirection && move != 0) {
    const FacingDirection towards = move > 0 ? FacingDirection::Right : FacingDirection::Left;
    if (_character->Facing() != towards) _character->Face(towards);
  }
  if (!_controller->State().IsGrounded) return;
  auto& movement = _character->Movement();
  const MovementState state = movement.CurrentState();
  // Only these two states are swapped, so a state such as Jumping, set elsewhere, is not
  // overwritten here.
  if (state == MovementState::Idle || state == MovementState::Walking)
    movement.ChangeState(move != 0 ? MovementState::Walking : MovementState::Idle);
}

void CharacterHorizontalMovement::ResetAbility() {
  _move = 0;
  _forced.reset();
}

}  // namespace hopscape
