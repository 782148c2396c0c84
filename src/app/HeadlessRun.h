#pragma once

#include "app/CommandLine.h"

namespace hopscape {

/// Runs the engine loop headless for the requested frames and prints what it ran.
int RunHeadless(const CommandLine& options);

}  // namespace hopscape
