#pragma once
// What the process sets up before the first frame: folders, log file, the engine's random seed
// and the content registries; then, in the world, the settings store. Starting the game itself
// is content's StartGame.

#include "app/CommandLine.h"

namespace hopscape {

/// Prepares the process for `options` and takes the data folder's lock for the process's life.
/// Returns false, having said why, when another copy of the game holds the folder.
bool PrepareProcess(const CommandLine& options);

/// Installs the settings store of the data folder into the current world (one in memory when
/// there is no data folder), with the command line's settings over it for this run. The world
/// saves it as it goes.
void OpenSettings(const CommandLine& options);

}  // namespace hopscape
