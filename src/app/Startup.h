#pragma once
// What the process sets up before the first frame: folders, log file, settings store, the
// engine's random seed, and the content registries.

#include "app/CommandLine.h"

namespace hopscape {

/// Prepares the process for `options`; never fails (a missing folder means settings in memory).
void PrepareProcess(const CommandLine& options);

}  // namespace hopscape
