/*
 * Builds a level table from title data and places an XP total in it. Reading is strict: the first
 * bad row throws, so no partial table comes out. The constructor sorts the rows by level, and the
 * lookups depend on that order: GetLevel computes a position from the level number, while
 * GetLevelByXp scans. GetProgress joins the two to find the current row and the one after it.
 */
#include "progression/LevelProgression.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"

namespace hopscape {

namespace {

// A new row goes before an old one only when its level is lower, so equal levels keep read order.
const SortComparer<LevelInstance> BY_LEVEL = [](const LevelInstance& oldItem, const LevelInstance& newItem) {
  return newItem.Level < oldItem.Level ? -1 : 1;
};

std::int32_t ReadInt(const nlohmann::json& row, const std::string& member, const char* key) {
  const auto it = row.find(key);
  // A number written as 3.0 is refused too, since JSON parsing makes it a floating-point value.
  if (it == row.end() || !it->is_number_integer())
    throw std::invalid_argument("LevelProgression: level \"" + member + "\" has no whole-number \"" + key + "\"");
  const auto n = it->get<std::int64_t>();
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    throw std::invalid_argument("LevelProgression: level \"" + member + "\" has \"" + key + "\" out of range");
  return static_cast<std::int32_t>(n);
}

}  // namespace

LevelProgression::LevelProgression(const std::vector<LevelInstance>& rows) { _levels.AddRange(rows, BY_LEVEL); }

LevelProgression LevelProgression::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) throw std::invalid_argument("LevelProgression: the value is not an object of levels");
  std::vector<LevelInstance> rows;
  rows.reserve(value.size());
  for (const auto& [member, row] : value.items()) {
    if (!row.is_object()) throw std::invalid_argument("LevelProgression: level \"" + member + "\" is not an object");
    LevelInstance level;
    level.Level = ReadInt(row, member, "Level");
    level.XP = ReadInt(row, member, "XP");
    // A missing or null "Rewards" leaves the list empty; any other value must be a list of text.
    if (const auto rewards = row.find("Rewards"); rewards != row.end() && !rewards->is_null()) {
      if (!rewards->is_array()) throw std::invalid_argument("LevelProgression: level \"" + member + "\" has \"Rewards\" that is not a list");
      for (const auto& reward : *rewards) {
        if (!reward.is_string())
          throw std::invalid_argument("LevelProgression: level \"" + member + "\" has a reward that is not text");
        level.Rewards.push_back(reward.get<std::string>());
      }
    }
    rows.push_back(std::move(level));
  }
  // The JSON object yields its members in text order, with "10" before "2", so the sorting in the
  // constructor is what puts the levels in sequence.
  LevelProgression table(rows);
  Log::Info("LevelProgression loading " + std::to_string(table.size()) + " levels");
  return table;
}

void LevelProgression::RequireRows() const {
  if (_levels.empty()) throw std::out_of_range("LevelProgression: the level table is empty");
}

std::optional<LevelInstance> LevelProgression::GetLevel(std::int32_t level) const {
  RequireRows();
  // The position is the distance from the first level, which fits only levels without gaps or
  // repeats. In a table of levels 1 to 10, level 3 gives index 2, and level 11 gives index 10,
  // past the end.
  const std::int64_t index = static_cast<std::int64_t>(level) - _levels[0].Level;
  if (index < 0) throw std::out_of_range("LevelProgression: level " + std::to_string(level) + " is below the first level");
  // Not an error, unlike a level below the first: GetProgress asks for the level after the top one
  // in normal use.
  if (index >= static_cast<std::int64_t>(_levels.size())) return std::nullopt;
  return _levels[static_cast<std::size_t>(index)];
}

const LevelInstance& LevelProgression::GetLevelByXp(std::int32_t xp) const {
  Log::Info("LevelProgression::GetLevelByXp called with " + std::to_string(_levels.size()) + " levels");
  RequireRows();
  // Starting at the first row covers an XP total below the whole table. With rows at 0, 100 and
  // 250 XP, a total of 120 ends on the 100 row. The returned reference points into the table and
  // lives only as long as it does.
  const LevelInstance* found = &_levels[0];
  for (const LevelInstance& row : _levels)
    if (row.XP <= xp) found = &row;
  return *found;
}

float LevelProgression::GetProgress(std::int32_t xp) const {
  const LevelInstance& current = GetLevelByXp(xp);
  return GetProgress(xp, current, GetLevel(current.Level + 1));
}

float LevelProgression::GetProgress(std::int32_t xp, const LevelInstance& current, const std::optional<LevelInstance>& next) {
  if (!next) return 1.0f;
  // In 64 bits: a table spanning the whole int range must not overflow here.
  const auto span = static_cast<std::int64_t>(next->XP) - current.XP;
  // Two rows with equal XP would divide by zero below; such a step counts as full.
  if (span <= 0) return 1.0f;
  // With rows at 100 and 250 XP, a total of 130 gives 30 / 150 = 0.2.
  return static_cast<float>(static_cast<double>(static_cast<std::int64_t>(xp) - current.XP) / static_cast<double>(span));
}

std::int32_t LevelProgression::MaxLevel() const {
  RequireRows();
  return _levels.Items().back().Level;
}

}  // namespace hopscape
