#pragma once
// Starting the game in a world: what every run does once the process is ready, whether a player,
// the autopilot or nobody plays.

#include <string>
#include <string_view>

namespace hopscape::content {

/// The scene a player's game opens on.
inline constexpr std::string_view FIRST_SCENE = "Menu";

/// Starts the game in the current world: the start-up routine, then, once it is done (the
/// persistent scene is in), `firstScene` (FIRST_SCENE when empty). False, with an error logged,
/// when no scene of that name exists; the start-up still runs.
bool StartGame(const std::string& firstScene);

}  // namespace hopscape::content
