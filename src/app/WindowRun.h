#pragma once

#include <chrono>

#include "app/CommandLine.h"

namespace hopscape {

/// Runs the game in a window until the player closes it (or, with --screenshot --quit, until the
/// screenshot is written), then prints what it drew. `launched` is when the process started.
int RunWindow(const CommandLine& options, std::chrono::steady_clock::time_point launched);

}  // namespace hopscape
