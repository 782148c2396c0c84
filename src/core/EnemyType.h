#pragma once
// The kinds of creep. The numbers are fixed: events and statistics carry them.

#include <cstdint>
#include <string_view>

namespace hopscape {

enum class EnemyType : std::int32_t {
  /// No kind: a streak over creeps of mixed kinds.
  None = -1,
  Pea = 0,
  Hotdog = 1,
  Potato = 2,
};

/// "Pea", "Hotdog", "Potato" or "None": the names statistics are keyed by.
constexpr std::string_view EnemyTypeName(EnemyType type) {
  switch (type) {
    case EnemyType::Pea: return "Pea";
    case EnemyType::Hotdog: return "Hotdog";
    case EnemyType::Potato: return "Potato";
    case EnemyType::None: break;
  }
  return "None";
}

}  // namespace hopscape
