#pragma once
// What the process sets up before the first frame: folders, log file, settings store, the
// engine's random seed, and the content registries.

#include <string>

#include "app/CommandLine.h"

namespace hopscape {

/// Prepares the process for `options`; never fails (a missing folder means settings in memory).
void PrepareProcess(const CommandLine& options);

/// Starts the game in the current world: the start-up routine, then, once it is done (the
/// persistent scene is in), the first scene. False, with an error logged, when no scene of that
/// name exists; the start-up still runs.
bool StartGame(const std::string& firstScene);

}  // namespace hopscape
