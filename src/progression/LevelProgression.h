#pragma once
// LevelProgression: the table of levels from the title data ("LevelProgression"), so the client
// can show how far the player is within a level. The backend decides the level; this table only
// places a total of XP between two rows.

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SortedList.h"
#include "progression/LevelInstance.h"

namespace hopscape {

class LevelProgression {
 public:
  LevelProgression() = default;
  /// Rows in the order given; kept ascending by Level, equal levels in the order they came.
  explicit LevelProgression(const std::vector<LevelInstance>& rows);

  /// Reads the title-data value: an object whose member values are rows with "Level", "XP" and
  /// "Rewards" (member names unused). Throws std::invalid_argument naming the member and the key
  /// that is missing or of the wrong type. Logs "LevelProgression loading N levels".
  static LevelProgression FromJson(const nlohmann::json& value);

  /// The row of level number `level`, counted from the first row's level; none past the last row.
  /// Throws std::out_of_range below the first row's level or on an empty table.
  std::optional<LevelInstance> GetLevel(std::int32_t level) const;
  /// The highest row whose XP is at most `xp`; the first row when `xp` is below it. Throws
  /// std::out_of_range on an empty table.
  const LevelInstance& GetLevelByXp(std::int32_t xp) const;
  /// How far `xp` is from its row to the next one, 0 to 1; 1 at the top row.
  float GetProgress(std::int32_t xp) const;
  /// The same for given rows; 1 when there is no next row.
  static float GetProgress(std::int32_t xp, const LevelInstance& current, const std::optional<LevelInstance>& next);
  /// The last row's level. Throws std::out_of_range on an empty table.
  std::int32_t MaxLevel() const;

  std::size_t size() const { return _levels.size(); }
  const std::vector<LevelInstance>& Levels() const { return _levels.Items(); }

 private:
  void RequireRows() const;

  SortedList<LevelInstance> _levels;
};

}  // namespace hopscape
