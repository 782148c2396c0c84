#pragma once
// CharacterHorizontalMovement: walks the character left and right. Each frame, before the
// controller moves, it sets the controller's horizontal force to the horizontal move (-1 to 1,
// set by whoever steers: the walker of a creep, a front end) times the movement speed, or moves
// at full speed in a forced direction. On the ground it keeps the movement state on Idle or
// Walking, and it may turn the character to face where it goes.

#include <optional>

#include "platform/character/Character.h"
#include "platform/character/CharacterAbility.h"

namespace hopscape {

/// What a designer sets on a horizontal movement.
struct CharacterHorizontalMovementDef {
  /// Speed at a full move, world units per second.
  float MovementSpeed = 6;
  /// Turn the character towards the way it moves.
  bool FlipCharacterToFaceDirection = true;
};

class CharacterHorizontalMovement final : public CharacterAbility {
 public:
  explicit CharacterHorizontalMovement(const CharacterHorizontalMovementDef& def = {});

  /// World units per second at a full move.
  float MovementSpeed() const { return _def.MovementSpeed; }
  void SetMovementSpeed(float speed) { _def.MovementSpeed = speed; }
  /// Scales the speed (slow-downs, boosts); 1 by default.
  float MovementSpeedMultiplier = 1;

  /// The wanted move, -1 (full left) to 1 (full right); applies from the next frame's move.
  float HorizontalMove() const { return _move; }
  void SetHorizontalMove(float move);
  /// Moves at full speed towards `direction` whatever the horizontal move says, until cleared.
  void SetForcedDirection(std::optional<FacingDirection> direction) { _forced = direction; }
  std::optional<FacingDirection> ForcedDirection() const { return _forced; }

  void EarlyProcessAbility() override;
  void ResetAbility() override;
  void OnDeath() override { _move = 0; }

 private:
  CharacterHorizontalMovementDef _def;
  float _move = 0;
  std::optional<FacingDirection> _forced;
};

}  // namespace hopscape
