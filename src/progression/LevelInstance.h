#pragma once
// LevelInstance: one row of the level table: the level number and the total XP that reaches it.

#include <cstdint>
#include <string>
#include <vector>

namespace hopscape {

struct LevelInstance {
  std::int32_t Level = 0;
  /// Total XP at which this level is reached.
  std::int32_t XP = 0;
  /// Reward names the title data carries with the level; shown nowhere yet.
  std::vector<std::string> Rewards;

  friend bool operator==(const LevelInstance&, const LevelInstance&) = default;
};

}  // namespace hopscape
