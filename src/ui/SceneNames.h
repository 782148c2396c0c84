#pragma once
// The names of the game's full scenes, as the menus load them.

#include <string_view>

namespace hopscape::SceneNames {

inline constexpr std::string_view MENU = "Menu";
inline constexpr std::string_view MAIN = "Main";
inline constexpr std::string_view LEADERBOARD = "Leaderboard";
inline constexpr std::string_view STATS = "Stats";
inline constexpr std::string_view SHOP = "Shop";

/// Replaces every loaded scene with `name` (the persistent one stays).
void Load(std::string_view name);

}  // namespace hopscape::SceneNames
