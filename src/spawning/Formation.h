#pragma once
// Formation: a small fixed group of spawn points opened together as one unit of a random wave,
// with its difficulty (1 to 6) and whether its creeps wear hats. An immutable value.

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "spawning/SpawnLocation.h"

namespace hopscape {

class Formation {
 public:
  /// Raises std::invalid_argument unless 1 <= `difficulty` <= RandomMode::MAX_DIFFICULTY and
  /// `locations` holds at least one valid spawn point.
  Formation(int difficulty, std::string name, bool hats, std::initializer_list<SpawnLocation> locations);
  Formation(int difficulty, std::string name, bool hats, std::vector<SpawnLocation> locations);

  int Difficulty() const { return _difficulty; }
  const std::string& Name() const { return _name; }
  /// Opened in this order.
  std::span<const SpawnLocation> SpawnLocations() const { return _spawnLocations; }
  /// Every creep of the formation gets a hat.
  bool Hats() const { return _hats; }

 private:
  int _difficulty;
  std::string _name;
  std::vector<SpawnLocation> _spawnLocations;
  bool _hats;
};

}  // namespace hopscape
