#pragma once
// What the process sets up before the first frame: folders, log file, the engine's random seed
// and the content registries; then, in the world, the settings store. Starting the game itself
// is content's StartGame.

#include <string>

#include "app/CommandLine.h"

namespace hopscape {

/// Prepares the process for `options` and takes the data folder's lock for the process's life.
/// Returns false, having said why, when another copy of the game holds the folder.
bool PrepareProcess(const CommandLine& options);

/// Installs the settings store of the data folder into the current world (one in memory when
/// there is no data folder), with the command line's settings over it for this run. The world
/// saves it as it goes.
void OpenSettings(const CommandLine& options);

/// What stops the game from being played as installed (a missing or broken stage file), naming
/// the file and the problem; empty when nothing does.
std::string InstallFault();

/// Says `fault` on standard error and in the log.
void ReportInstallFault(const std::string& fault);

}  // namespace hopscape
