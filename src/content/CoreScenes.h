#pragma once

namespace hopscape::content {

/// Registers the scenes "Persistent" (objects living for the whole process) and "Restart".
void RegisterCoreScenes();

}  // namespace hopscape::content
