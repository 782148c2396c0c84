#pragma once
// What the process sets up before the first frame: folders, log file, the engine's random seed
// and the content registries; then, in the world, the settings store.

#include <string>

#include "app/CommandLine.h"

namespace hopscape {

/// Prepares the process for `options`; never fails.
void PrepareProcess(const CommandLine& options);

/// Installs the settings store of the data folder into the current world (one in memory when
/// there is no data folder). The world saves it as it goes.
void OpenSettings();

/// Starts the game in the current world: the start-up routine, then, once it is done (the
/// persistent scene is in), the first scene. False, with an error logged, when no scene of that
/// name exists; the start-up still runs.
bool StartGame(const std::string& firstScene);

}  // namespace hopscape
