#pragma once
// Tuning: the numbers a designer tweaks for the goat and the creeps, read from
// assets/Tunables/*.json. A missing file or field keeps the value below; a field of the wrong
// kind or out of range is named in a warning and also keeps it, so a bad edit never stops the game.

#include <string_view>

#include "platform/engine/Vector.h"

namespace hopscape::content {

/// A hit box: size and offset from its object's position, world units.
struct BoxTuning {
  Vector2 Size{1, 1};
  Vector2 Offset{};
};

struct GoatTuning {
  float Speed = 12;             ///< world units per second
  float JumpHeight = 3.4f;      ///< world units, full hold from the ground
  float AirJumpHeight = 2.6f;   ///< world units, full hold in the air
  int NumberOfJumps = 2;
  float MinimumPressTime = 0.08f;   ///< seconds
  float ReleaseSpeedFactor = 0.45f; ///< share of the rise kept on an early release
  float JumpMinimumAirTime = 0.08f; ///< seconds before the air jump
  float Gravity = -42;          ///< world units per second squared
  float FallMultiplier = 1.35f;
  float MaxFallSpeed = 24;      ///< world units per second
  float StompKnockback = 15;    ///< upward speed after a stomp, world units per second
  int BaseAttackDamage = 10;
  int Health = 10;
  bool AutoJump = true;
  BoxTuning Body{{0.9f, 1.0f}, {}};
  BoxTuning Feet{{0.8f, 0.3f}, {0, -0.4f}};
  BoxTuning Defense{{0.6f, 0.7f}, {0.05f, 0.1f}};
};

struct CreepTuning {
  float Speed = 3;          ///< world units per second
  bool Flying = false;      ///< crosses the stage at the height it comes out at, no gravity
  float AnimationRate = 6;  ///< frames per second of its walk or flight
  int Health = 10;
  int AttackDamage = 10;
  float Gravity = -30;      ///< world units per second squared
  BoxTuning Body{{0.9f, 0.9f}, {}};
  BoxTuning Vulnerable{{0.9f, 0.45f}, {0, 0.2f}};
  BoxTuning Attack{{0.7f, 0.6f}, {0, -0.1f}};
};

/// Gems, the mystery box, the power-ups and the bison ("Tunables/Pickups").
struct PickupTuning {
  // Gems
  float GemBobHeight = 0.35f;        ///< world units
  float GemBobDuration = 2;          ///< seconds of one up-and-down
  float GemDelayBeforePickupable = 0.2f;  ///< seconds
  float GemSelfDestructTime = 5;     ///< seconds from a streak gem's turn to its end
  int GemCountForReward = 5;
  int GemPoolSize = 16;
  // Mystery box
  float BoxFadeInDuration = 1;       ///< seconds
  float BoxSwingDegrees = 10;
  float BoxSwingDuration = 1;        ///< seconds of one swing
  float BoxPulseScale = 0.9f;
  float BoxPulseDuration = 0.5f;     ///< seconds of one pulse
  // Power-ups: seconds worn, armour points, attack added
  float Armor2xDuration = 20;
  float Damage2xDuration = 15;
  float Damage3xDuration = 10;
  int ShadesArmor = 10;
  int HelmetArmor = 10;
  int Damage2xBuff = 10;
  int Damage3xBuff = 20;
  // Bison
  float BisonSpeed = 24;             ///< world units per second
  float BisonPortalSpawnMinX = 10;   ///< x where the exit portal opens
  float BisonTeleportOutMinX = 17;   ///< x where the bison leaves
  Vector2 BisonExitPortal{17.25f, 1.5f};  ///< where the exit portal opens (on the ramp)
};

PickupTuning LoadPickupTuning();

/// "Tunables/Goat".
GoatTuning LoadGoatTuning();
/// "Tunables/<name>" ("Pea", "Hotdog", "Potato").
CreepTuning LoadCreepTuning(std::string_view name);

}  // namespace hopscape::content
