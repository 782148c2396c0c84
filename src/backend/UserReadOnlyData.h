#pragma once
// UserReadOnlyData: the player's record that only the server writes (level, XP, best score). The
// backend keeps each value as a string; each is read as a decimal 32-bit integer, and a missing or
// unreadable one keeps its default.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace hopscape {

class UserReadOnlyData {
 public:
  static constexpr const char* KEY_LEVEL = "Level";
  static constexpr const char* KEY_XP = "XP";
  static constexpr const char* KEY_HIGHSCORE_MS = "LastHighScoreMS";
  /// The keys asked for in every combined-info request, in this order.
  static const std::vector<std::string> KEYS;

  UserReadOnlyData() = default;
  explicit UserReadOnlyData(const std::map<std::string, UserDataRecord>& data);

  /// HighScoreSeconds = seconds, HighScoreMS = seconds x 1000.
  void SetHighScoreSeconds(std::int32_t seconds);

  std::int32_t Level = 1;
  std::int32_t Xp = 0;
  std::int32_t HighScoreMS = 0;
  std::int32_t HighScoreSeconds = 0;
};

}  // namespace hopscape
