#pragma once
// Starting the game in a world: what every run does once the process is ready, whether a player,
// the autopilot or nobody plays.

#include <string>

namespace hopscape::content {

/// Starts the game in the current world: the start-up routine, then, once it is done (the
/// persistent scene is in), the first scene. False, with an error logged, when no scene of that
/// name exists; the start-up still runs.
bool StartGame(const std::string& firstScene);

}  // namespace hopscape::content
