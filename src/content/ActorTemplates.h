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
/// The timed power-ups of the mystery box: "Armor2x" (the helmet, which leaves the "Armor1x"
/// shades behind), "Damage2x" and "Damage3x".
inline constexpr std::string_view HELMET_TEMPLATE = "Accessories/Helmet";
inline constexpr std::string_view CAPE_RED_TEMPLATE = "Accessories/CapeRed";
inline constexpr std::string_view CAPE_GOLD_TEMPLATE = "Accessories/CapeGold";

/// Registers the goat, the three creeps, the portal and the accessories (tunables are read at
/// registration).
void RegisterActorTemplates();

}  // namespace hopscape::content
