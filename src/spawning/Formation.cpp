/*
 * Builds a formation and rejects bad data at once, so that code holding one can rely on a
 * difficulty in range and at least one named spawn location. The list constructor delegates to the
 * vector one, which does the checking.
 */
#include "spawning/Formation.h"

#include <stdexcept>
#include <utility>

#include "spawning/RandomMode.h"

namespace hopscape {

Formation::Formation(int difficulty, std::string name, bool hats, std::initializer_list<SpawnLocation> locations)
    : Formation(difficulty, std::move(name), hats, std::vector<SpawnLocation>(locations)) {}

Formation::Formation(int difficulty, std::string name, bool hats, std::vector<SpawnLocation> locations)
    : _difficulty(difficulty), _name(std::move(name)), _spawnLocations(std::move(locations)), _hats(hats) {
  // The checks and messages use the members, since the parameters have been moved from.
  if (_difficulty < 1 || _difficulty > RandomMode::MAX_DIFFICULTY)
    throw std::invalid_argument("Formation \"" + _name + "\": difficulty " + std::to_string(_difficulty) +
                                " is outside 1 to " + std::to_string(RandomMode::MAX_DIFFICULTY));
  if (_spawnLocations.empty()) throw std::invalid_argument("Formation \"" + _name + "\" has no spawn location");
  // A value cast from a stray integer has an empty name and is refused; repeated locations are
  // accepted.
  for (const SpawnLocation location : _spawnLocations)
    if (SpawnLocationName(location).empty())
      throw std::invalid_argument("Formation \"" + _name + "\": " + std::to_string(static_cast<int>(location)) +
                                  " names no spawn location");
}

}  // namespace hopscape
