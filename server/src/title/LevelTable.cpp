/*
 * Builds a sorted list of level rows from JSON and looks levels up in it. FromJson reads the rows
 * in whatever order the object gives them, sorts them, and only then compares neighbours.
 * LevelForXp relies on that order, since it stops at the first row it cannot reach.
 */
#include "title/LevelTable.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace hopscape::server {

namespace {
// Reads one field as a non-negative 32-bit number; `name` serves only the error text. The value is
// fetched as 64 bits first, so 3000000000 fails the range test instead of being cut down to a
// wrong number.
std::int32_t Int32Field(const nlohmann::json& row, const char* field, const std::string& name) {
  const auto found = row.find(field);
  if (found == row.end() || !found->is_number_integer()) {
    throw std::invalid_argument("row \"" + name + "\" needs a whole number \"" + field + "\"");
  }
  const auto value = found->get<std::int64_t>();
  if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
    throw std::invalid_argument("row \"" + name + "\": \"" + field + "\" out of range");
  }
  return static_cast<std::int32_t>(value);
}
}  // namespace

LevelTable LevelTable::FromJson(const nlohmann::json& value) {
  if (!value.is_object() || value.empty()) throw std::invalid_argument("expected a non-empty object of level rows");
  LevelTable table;
  for (const auto& [name, row] : value.items()) {
    if (!row.is_object()) throw std::invalid_argument("row \"" + name + "\" is not an object");
    const auto rewards = row.find("Rewards");
    // "Rewards" may be absent, and its strings are checked but not kept in the row.
    if (rewards != row.end()) {
      const bool strings = rewards->is_array() &&
                           std::all_of(rewards->begin(), rewards->end(), [](const auto& r) { return r.is_string(); });
      if (!strings) throw std::invalid_argument("row \"" + name + "\": \"Rewards\" must be a list of strings");
    }
    table._rows.push_back({Int32Field(row, "Level", name), Int32Field(row, "XP", name)});
  }
  // JSON object keys are ordered as text, which puts "10" before "2", so the numeric Level decides
  // here.
  std::stable_sort(table._rows.begin(), table._rows.end(), [](const Row& a, const Row& b) { return a.Level < b.Level; });
  if (table._rows.front().Level != 1 || table._rows.front().Xp != 0) {
    throw std::invalid_argument("the first level must be 1 at 0 XP");
  }
  for (std::size_t i = 1; i < table._rows.size(); ++i) {
    const Row& previous = table._rows[i - 1];
    const Row& row = table._rows[i];
    // A repeated level fails here as well: 3 followed by 3 is not 4.
    if (row.Level != previous.Level + 1) {
      throw std::invalid_argument("levels must be consecutive: " + std::to_string(previous.Level) + " is followed by " +
                                  std::to_string(row.Level));
    }
    if (row.Xp <= previous.Xp) {
      throw std::invalid_argument("XP must rise with the level: level " + std::to_string(row.Level) + " has " +
                                  std::to_string(row.Xp) + ", level " + std::to_string(previous.Level) + " " +
                                  std::to_string(previous.Xp));
    }
  }
  return table;
}

// With rows at 0, 100 and 250 XP, 180 stops at the third row and gives level 2, while exactly 250
// gives level 3. XP beyond the last row stays at the last level, and a table without rows gives 1.
std::int32_t LevelTable::LevelForXp(std::int64_t xp) const {
  std::int32_t level = _rows.empty() ? 1 : _rows.front().Level;
  for (const Row& row : _rows) {
    if (row.Xp > xp) break;
    level = row.Level;
  }
  return level;
}

}  // namespace hopscape::server
