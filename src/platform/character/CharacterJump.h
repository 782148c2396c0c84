#pragma once
// CharacterJump: jumps from the ground and in the air.
//
// A jump from the ground needs the character grounded; it uses up the ground jump. Air jumps
// (NumberOfJumps - 1 of them) need the character in the air for at least JumpMinimumAirTime
// since it jumped or left the ground; walking off a ledge loses the ground jump but keeps the
// air jumps. Landing gives every jump back. A jump sets the vertical speed that reaches
// JumpHeight (AirJumpHeight for air jumps) under the controller's gravity.
//
// Proportional jumps: releasing the button while the character rises cuts the vertical speed
// by ReleaseSpeedFactor, but never before MinimumPressTime has passed since the jump began (an
// earlier release takes effect then). Only the first release after a jump cuts, so a longer hold
// never gives a lower jump. ResetJumpButtonReleased arms the cut again (a stomp bounce then
// answers to the hold like a jump).
//
// Every jump start is announced on JumpStarted, with whether the character stood on the ground.

#include "platform/character/CharacterAbility.h"
#include "platform/engine/ListenerList.h"

namespace hopscape {

class Input;
class Transform;

/// Heard at the start of every jump.
struct CharacterJumpStarted {
  Character* Jumper = nullptr;
  Transform* JumperTransform = nullptr;
  /// Whether the character stood on the ground when the jump began.
  bool IsGrounded = false;
  /// Jumps left after this one.
  int NumberOfJumpsLeft = 0;
};

/// What a designer sets on a jump.
struct CharacterJumpDef {
  /// Jumps before landing again: 1 is a single jump, 2 adds one air jump.
  int NumberOfJumps = 2;
  /// Height of a jump from the ground with a full hold, world units.
  float JumpHeight = 3;
  /// Height of an air jump with a full hold, world units; 0 or less: JumpHeight.
  float AirJumpHeight = 0;
  /// Releasing the button early cuts the rise.
  bool JumpProportionalToPress = true;
  /// Shortest hold that counts, seconds; an earlier release cuts at this time.
  float MinimumPressTime = 0.08f;
  /// Share of the vertical speed kept when the rise is cut, 0 to 1.
  float ReleaseSpeedFactor = 0.5f;
  /// Time in the air before an air jump is allowed, seconds.
  float JumpMinimumAirTime = 0.1f;
  /// Jump on the input's jump button (off: only JumpStart / JumpStop calls).
  bool ReadInput = true;
};

class CharacterJump final : public CharacterAbility {
 public:
  explicit CharacterJump(const CharacterJumpDef& def = {});

  int NumberOfJumps() const { return _def.NumberOfJumps; }
  /// Sets the number of jumps (at least 1); the jumps left are kept within it.
  void SetNumberOfJumps(int jumps);
  /// World units.
  float JumpHeight() const { return _def.JumpHeight; }
  void SetJumpHeight(float height) { _def.JumpHeight = height; }
  bool JumpProportionalToPress() const { return _def.JumpProportionalToPress; }
  void SetJumpProportionalToPress(bool proportional) { _def.JumpProportionalToPress = proportional; }
  /// Seconds.
  float JumpMinimumAirTime() const { return _def.JumpMinimumAirTime; }
  void SetJumpMinimumAirTime(float seconds) { _def.JumpMinimumAirTime = seconds; }

  /// Jumps that may still be made before landing (the ground jump counts only on the ground).
  int NumberOfJumpsLeft() const { return _jumpsLeft; }
  /// Sets the jumps left, kept within 0 and NumberOfJumps.
  void SetNumberOfJumpsLeft(int jumps);
  /// Makes sure an air jump is available (nothing with a single jump).
  void RestoreAirJump();

  /// Whether a jump is allowed now: authorised, and either grounded, or in the air long enough
  /// with an air jump left; at most one jump per frame.
  bool EvaluateJumpConditions() const;
  /// Jumps when allowed; returns whether it did.
  bool JumpStart();
  /// The jump button went up: cuts the rise of a proportional jump (see above).
  void JumpStop();
  /// Whether the button went up since the latest jump began.
  bool JumpButtonReleased() const { return _jumpButtonReleased; }
  /// Arms the release cut again, from now.
  void ResetJumpButtonReleased();
  /// From a jump's start until landing.
  bool Jumping() const { return _jumping; }

  /// Heard at the start of every jump, newest listener first.
  ListenerList<CharacterJumpStarted> JumpStarted;

  void Initialization() override;
  void HandleInput() override;
  void EarlyProcessAbility() override;
  void ProcessAbility() override;
  void ResetAbility() override;
  void OnRespawn() override { ResetAbility(); }
  void OnDeath() override { ResetAbility(); }

 private:
  void CutRise();
  static double Now();

  CharacterJumpDef _def;
  Input* _input = nullptr;
  int _jumpsLeft;
  bool _jumping = false;
  bool _jumpButtonReleased = true;
  bool _cutPending = false;
  double _pressStartedAt = 0;  // game time the hold is measured from
  double _airborneSince = 0;   // game time of the latest jump or of leaving the ground
  long long _lastJumpFrame = -1;
};

}  // namespace hopscape
