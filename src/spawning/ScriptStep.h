#pragma once
// ScriptStep: one step of a hand-made spawn sequence: a wait, or a portal at a spawn point
// (optionally with a hat for its creep). Steps run in order; spawns with no wait between them
// open in the same instant.

#include <cstdint>

#include "spawning/SpawnLocation.h"

namespace hopscape {

struct ScriptStep {
  enum class Kind : std::uint8_t { Wait, Spawn, SpawnWithHat };

  Kind Action = Kind::Wait;
  /// Seconds of game time (waits only).
  float Seconds = 0;
  /// Where the portal opens (spawns only).
  SpawnLocation Location = SpawnLocation::E1FarLeft;

  static constexpr ScriptStep Wait(float seconds) { return {Kind::Wait, seconds, SpawnLocation::E1FarLeft}; }
  static constexpr ScriptStep At(SpawnLocation location) { return {Kind::Spawn, 0, location}; }
  static constexpr ScriptStep WithHat(SpawnLocation location) { return {Kind::SpawnWithHat, 0, location}; }

  bool IsSpawn() const { return Action != Kind::Wait; }
};

}  // namespace hopscape
