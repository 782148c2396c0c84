#pragma once
// The templates of the stage's actors: the goat, the creep, and the accessories they wear.

#include <string_view>

namespace hopscape::content {

inline constexpr std::string_view GOAT_TEMPLATE = "Characters/Goat";
inline constexpr std::string_view PEA_TEMPLATE = "Creeps/Pea";
inline constexpr std::string_view HOTDOG_TEMPLATE = "Creeps/Hotdog";
inline constexpr std::string_view POTATO_TEMPLATE = "Creeps/Potato";
inline constexpr std::string_view PORTAL_TEMPLATE = "Spawning/Portal";
inline constexpr std::string_view SHADES_TEMPLATE = "Accessories/Shades";
inline constexpr std::string_view CREEP_HAT_TEMPLATE = "Accessories/CreepHat";

/// Registers the goat, the three creeps, the portal and the accessories (tunables are read at
/// registration).
void RegisterActorTemplates();

}  // namespace hopscape::content
