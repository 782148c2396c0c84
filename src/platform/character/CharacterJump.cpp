/*
 * Spends a counted budget of jumps by writing vertical speed to the controller, then shortens the
 * rise if the button is let go early. JumpStart checks the conditions, sets the speed and arms the
 * release; JumpStop cuts at once or leaves a pending cut for EarlyProcessAbility. ProcessAbility
 * reads the controller's state after its move to refill the budget on landing or drop the ground
 * jump. All timing uses game time.
 */
#include "platform/character/CharacterJump.h"

#include <algorithm>
#include <cmath>

#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

namespace hopscape {

CharacterJump::CharacterJump(const CharacterJumpDef& def) : _def(def) {
  _def.NumberOfJumps = std::max(_def.NumberOfJumps, 1);
  _jumpsLeft = _def.NumberOfJumps;
}

double CharacterJump::Now() { return Clock::Main().GameTime(); }

void CharacterJump::SetNumberOfJumps(int jumps) {
  _def.NumberOfJumps = std::max(jumps, 1);
  // Lowering the limit trims what is left, but raising it grants nothing until the budget is
  // refilled.
  _jumpsLeft = std::min(_jumpsLeft, _def.NumberOfJumps);
}

void CharacterJump::SetNumberOfJumpsLeft(int jumps) { _jumpsLeft = std::clamp(jumps, 0, _def.NumberOfJumps); }

void CharacterJump::RestoreAirJump() {
  if (_def.NumberOfJumps >= 2) _jumpsLeft = std::max(_jumpsLeft, 1);
}

void CharacterJump::Initialization() {
  CharacterAbility::Initialization();
  _input = &World::Current().GetSystem<Input>();
}

bool CharacterJump::EvaluateJumpConditions() const {
  if (!AbilityAuthorized() || !_controller || !_controller->IsActiveAndEnabled()) return false;
  // The grounded flag changes only when the controller moves, so without this a second call in the
  // same frame would pass as another ground jump.
  if (_lastJumpFrame == Clock::Main().FrameCount()) return false;
  if (_controller->State().IsGrounded) return true;
  // The cap keeps an unspent ground jump from counting in the air: with 2 jumps and 2 left, one
  // air jump remains.
  const int airJumps = std::min(_jumpsLeft, _def.NumberOfJumps - 1);
  return airJumps > 0 && Now() - _airborneSince >= _def.JumpMinimumAirTime;
}

bool CharacterJump::JumpStart() {
  if (!EvaluateJumpConditions()) return false;
  const bool grounded = _controller->State().IsGrounded;
  _jumpsLeft = grounded ? _def.NumberOfJumps - 1 : std::min(_jumpsLeft, _def.NumberOfJumps - 1) - 1;
  const float height = grounded || _def.AirJumpHeight <= 0 ? _def.JumpHeight : _def.AirJumpHeight;
  // Launch speed is the square root of 2 * height * gravity: height 3 under gravity -30 gives
  // about 13.4 units per second.
  _controller->SetVerticalForce(std::sqrt(2.0f * std::max(height, 0.0f) * std::fabs(_controller->Gravity())));
  const double now = Now();
  _jumping = true;
  _jumpButtonReleased = false;
  _cutPending = false;
  _pressStartedAt = now;
  _airborneSince = now;
  _lastJumpFrame = Clock::Main().FrameCount();
  _character->Movement().ChangeState(grounded ? MovementState::Jumping : MovementState::DoubleJumping);
  JumpStarted.Dispatch(CharacterJumpStarted{_character, &GetTransform(), grounded, _jumpsLeft});
  return true;
}

void CharacterJump::JumpStop() {
  if (_jumpButtonReleased) return;
  _jumpButtonReleased = true;
  if (!_def.JumpProportionalToPress || !_jumping) return;
  // With a minimum of 0.08, a release at 0.05 seconds waits until 0.08 has passed.
  if (Now() - _pressStartedAt < _def.MinimumPressTime)
    _cutPending = true;
  else
    CutRise();
}

void CharacterJump::ResetJumpButtonReleased() {
  _jumpButtonReleased = false;
  _cutPending = false;
  _pressStartedAt = Now();
}

void CharacterJump::CutRise() {
  _cutPending = false;
  if (!_controller) return;
  const float vy = _controller->Speed().y;
  // Only a rise is scaled, so a late cut never slows a fall; 13.4 at factor 0.5 becomes 6.7.
  if (vy > 0) _controller->SetVerticalForce(vy * std::clamp(_def.ReleaseSpeedFactor, 0.0f, 1.0f));
}

void CharacterJump::HandleInput() {
  if (!_def.ReadInput || !_input || !AbilityAuthorized()) return;
  const InputButton& button = _input->Jump();
  // The press is handled before the release, so a tap reporting both in one frame still jumps.
  if (button.JustPressed()) JumpStart();
  if (button.JustReleased()) JumpStop();
}

void CharacterJump::EarlyProcessAbility() {
  if (_cutPending && Now() - _pressStartedAt >= _def.MinimumPressTime) CutRise();
}

void CharacterJump::ProcessAbility() {
  if (!_controller) return;
  const CharacterControllerState& state = _controller->State();
  // A jump started after this frame's move (by another ability) is not undone by the landing
  // that move found.
  const bool jumpedThisFrame = _lastJumpFrame == Clock::Main().FrameCount();
  if (jumpedThisFrame) return;
  if (state.JustGotGrounded) {
    _jumpsLeft = _def.NumberOfJumps;
    _jumping = false;
    _cutPending = false;
  } else if (!state.IsGrounded && state.WasGroundedLastFrame && !_jumping) {
    // Walked off the ground: the ground jump is gone, the air jumps are not.
    _jumpsLeft = std::min(_jumpsLeft, _def.NumberOfJumps - 1);
    // The wait for an air jump is measured from here, since no jump set the time.
    _airborneSince = Now();
  }
}

void CharacterJump::ResetAbility() {
  _jumpsLeft = _def.NumberOfJumps;
  _jumping = false;
  // Counts as already released, so a stray JumpStop does nothing before the next jump.
  _jumpButtonReleased = true;
  _cutPending = false;
  _lastJumpFrame = -1;
}

}  // namespace hopscape
