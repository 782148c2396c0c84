#pragma once
// The stage's thirteen named spawn points. The prefix names the creep kind the point's pool
// supplies: E1 peas, E2 hotdogs, E3 potatoes. The numbers are fixed.

#include <array>
#include <cstdint>
#include <string_view>

namespace hopscape {

enum class SpawnLocation : std::int32_t {
  E1FarLeft = 0,
  E1FarRight = 1,
  E1LowCenter = 2,
  E1TopLeft = 3,
  E1TopRight = 4,
  E2MidLeft = 5,
  E2MidCenter = 6,
  E2MidRight = 7,
  E3LowCenter = 8,
  E3LowLeft = 9,
  E3LowRight = 10,
  E3TopLeft = 11,
  E3TopRight = 12,
};

/// Number of spawn points.
inline constexpr int SPAWN_LOCATION_COUNT = 13;

/// Every spawn point, in number order.
inline constexpr std::array<SpawnLocation, SPAWN_LOCATION_COUNT> ALL_SPAWN_LOCATIONS = {
    SpawnLocation::E1FarLeft,   SpawnLocation::E1FarRight, SpawnLocation::E1LowCenter, SpawnLocation::E1TopLeft,
    SpawnLocation::E1TopRight,  SpawnLocation::E2MidLeft,  SpawnLocation::E2MidCenter, SpawnLocation::E2MidRight,
    SpawnLocation::E3LowCenter, SpawnLocation::E3LowLeft,  SpawnLocation::E3LowRight,  SpawnLocation::E3TopLeft,
    SpawnLocation::E3TopRight,
};

/// The point's name ("E1FarLeft"), or "" for a number that names no point.
constexpr std::string_view SpawnLocationName(SpawnLocation location) {
  constexpr std::string_view names[SPAWN_LOCATION_COUNT] = {
      "E1FarLeft",   "E1FarRight", "E1LowCenter", "E1TopLeft",  "E1TopRight", "E2MidLeft", "E2MidCenter",
      "E2MidRight",  "E3LowCenter", "E3LowLeft",  "E3LowRight", "E3TopLeft",  "E3TopRight",
  };
  const auto i = static_cast<std::int32_t>(location);
  return i >= 0 && i < SPAWN_LOCATION_COUNT ? names[i] : std::string_view{};
}

/// The point's number as an index (0 to 12); only for valid points.
constexpr std::size_t SpawnLocationIndex(SpawnLocation location) { return static_cast<std::size_t>(location); }

}  // namespace hopscape
