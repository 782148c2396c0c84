/*
 * After the controller has moved, the walker reads the contact flags of that move and may probe
 * for ground ahead, flips the character when either check says stop, and sends the walking
 * direction out again in any case. The direction is reread from the character's facing each time,
 * so a turn made by other code is followed too.
 */
#include "platform/character/AIWalk.h"

#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterHorizontalMovement.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace hopscape {

AIWalk::AIWalk(const AIWalkDef& def) : _def(def) {}

void AIWalk::SetWalkSpeed(float speed) {
  _def.WalkSpeed = speed;
  // Zero or less is stored but not passed on, so the movement component keeps its last speed;
  // without that component, Walk multiplies by the stored value and zero stands still.
  if (_movement && speed > 0) _movement->SetMovementSpeed(speed);
}

void AIWalk::Initialization() {
  CharacterAbility::Initialization();
  _movement = GetGameObject().GetComponent<CharacterHorizontalMovement>();
  if (_movement && _def.WalkSpeed > 0) _movement->SetMovementSpeed(_def.WalkSpeed);
  TakeOverFacing();
}

void AIWalk::TakeOverFacing() {
  if (!_character) return;
  _direction = _character->IsFacingRight() ? 1.0f : -1.0f;
  Walk();
}

void AIWalk::Walk() {
  if (_movement)
    _movement->SetHorizontalMove(_direction);
  else if (_controller)
    _controller->SetHorizontalForce(_direction * _def.WalkSpeed);
}

void AIWalk::ProcessAbility() {
  if (!AbilityAuthorized() || !_controller) return;
  const CharacterControllerState& state = _controller->State();
  const bool facingRight = _character->IsFacingRight();
  bool turn = false;
  if (_def.ChangeDirectionOnWall) turn = facingRight ? state.IsCollidingRight : state.IsCollidingLeft;
  // Probed only when grounded: in mid-air the short ray would usually find nothing and turn the
  // walker round frame after frame.
  if (!turn && _def.AvoidFalling && state.IsGrounded) turn = !GroundAhead();
  if (turn) _character->Flip();
  TakeOverFacing();
}

bool AIWalk::GroundAhead() const {
  const BoxCollider2D* box = _controller->Box();
  if (!box) return true;
  const Bounds2D bounds = box->Bounds();
  const float skin = _controller->SkinWidth();
  // Just past the leading edge, from a hair above the feet.
  const float x = _direction > 0 ? bounds.Max.x + skin : bounds.Min.x - skin;
  const Vector2 origin{x, bounds.Min.y + skin};
  const ContactFilter2D filter = ContactFilter2D::ForLayers(_controller->PlatformMask(), false);
  // The ray starts one skin above the feet, so the skin is added back: a check distance of 0.5
  // reaches exactly 0.5 below them.
  return static_cast<bool>(Physics2D::Current().Raycast(origin, {0, -1}, _def.LedgeCheckDistance + skin, filter));
}

void AIWalk::OnDeath() {
  // The condition is already Dead here, so ProcessAbility returns early and does not send the
  // direction again; OnRespawn restarts the walk.
  if (_movement) _movement->SetHorizontalMove(0);
}

}  // namespace hopscape
