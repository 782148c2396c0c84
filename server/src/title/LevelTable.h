#pragma once
// LevelTable: the typed "LevelProgression" title data: which level a total of XP reaches.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hopscape::server {

class LevelTable {
 public:
  struct Row {
    std::int32_t Level = 0;
    std::int32_t Xp = 0;  ///< total XP at which the level is reached
  };

  /// Reads the title-data value: an object whose members are {"Level", "XP", "Rewards"}. Rows are
  /// ordered by level; they must be consecutive from level 1 at 0 XP, with XP rising. Throws
  /// std::invalid_argument naming the problem.
  static LevelTable FromJson(const nlohmann::json& value);

  /// The highest level whose XP is at most `xp`; 1 below the first row.
  std::int32_t LevelForXp(std::int64_t xp) const;
  const std::vector<Row>& Rows() const { return _rows; }

 private:
  std::vector<Row> _rows;
};

}  // namespace hopscape::server
