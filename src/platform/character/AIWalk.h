#pragma once
// AIWalk: a creep's walk. It walks the way the character faces and turns round when the move
// ran into a wall on that side (a wall behind it changes nothing), and, optionally, at the edge
// of the ground it walks on. It steers the character's horizontal movement when there is one,
// else it sets the controller's horizontal force itself.

#include "platform/character/CharacterAbility.h"

namespace hopscape {

class CharacterHorizontalMovement;

/// What a designer sets on a walker.
struct AIWalkDef {
  /// Walking speed, world units per second; above 0 it also becomes the horizontal movement's
  /// speed.
  float WalkSpeed = 3;
  /// Turn round on touching a wall ahead.
  bool ChangeDirectionOnWall = true;
  /// Turn round where the ground ends ahead.
  bool AvoidFalling = false;
  /// How far below the feet, just ahead of the box, ground must be to walk on, world units.
  float LedgeCheckDistance = 0.5f;
};

class AIWalk final : public CharacterAbility {
 public:
  explicit AIWalk(const AIWalkDef& def = {});

  float WalkSpeed() const { return _def.WalkSpeed; }
  void SetWalkSpeed(float speed);
  bool AvoidFalling() const { return _def.AvoidFalling; }
  void SetAvoidFalling(bool avoid) { _def.AvoidFalling = avoid; }

  /// Walks the way the character faces now (after something turned it, e.g. a spawner).
  void TakeOverFacing();
  /// Left (-1) or right (+1): where it walks.
  float Direction() const { return _direction; }

  void Initialization() override;
  void ProcessAbility() override;
  void ResetAbility() override { TakeOverFacing(); }
  void OnRespawn() override { TakeOverFacing(); }
  void OnDeath() override;

 private:
  bool GroundAhead() const;
  void Walk();

  AIWalkDef _def;
  CharacterHorizontalMovement* _movement = nullptr;
  float _direction = 1;
};

}  // namespace hopscape
