/*
 * Parses the backend's string values into integers and keeps the best score's milliseconds and
 * seconds in step.
 */
#include "backend/UserReadOnlyData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace hopscape {

const std::vector<std::string> UserReadOnlyData::KEYS = {KEY_LEVEL, KEY_XP, KEY_HIGHSCORE_MS};

namespace {
std::optional<std::int32_t> ReadInt(const std::map<std::string, UserDataRecord>& data, const char* key) {
  const auto it = data.find(key);
  if (it == data.end()) return std::nullopt;
  const std::string& text = it->second.Value;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12a" parses as 12 and only the
  // end check rejects it; an out-of-range number sets `error`.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}
}  // namespace

UserReadOnlyData::UserReadOnlyData(const std::map<std::string, UserDataRecord>& data) {
  if (auto level = ReadInt(data, KEY_LEVEL)) Level = *level;
  if (auto xp = ReadInt(data, KEY_XP)) Xp = *xp;
  if (auto best = ReadInt(data, KEY_HIGHSCORE_MS)) {
    HighScoreMS = *best;
    // Whole seconds, fraction dropped: 83456 ms gives 83.
    HighScoreSeconds = *best / 1000;
  }
}

void UserReadOnlyData::SetHighScoreSeconds(std::int32_t seconds) {
  HighScoreSeconds = seconds;
  // Kept in range: a score past 24 days would overflow the milliseconds.
  const std::int64_t ms = static_cast<std::int64_t>(seconds) * 1000;
  // 2147483 s still fits as 2147483000 ms; 2147484 s is held at 2147483647, while HighScoreSeconds
  // keeps the full value.
  HighScoreMS = static_cast<std::int32_t>(std::clamp<std::int64_t>(ms, INT32_MIN, INT32_MAX));
}

}  // namespace hopscape
