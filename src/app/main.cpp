/*
 * Picks the run from the parsed options: a window unless headless, and bot rounds only when
 * headless. A std::exception that escapes preparation or the run is logged and becomes exit code
 * 1.
 */
#include <chrono>
#include <exception>

#include "app/BotRun.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/Startup.h"
#include "app/WindowRun.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  using namespace hopscape;
  // Taken before parsing, so the launch time covers that too.
  const auto launched = std::chrono::steady_clock::now();
  CommandLine options;
  if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
  try {
    PrepareProcess(options);
    if (!options.Headless) return RunWindow(options, launched);
    return options.Bot ? RunBotRounds(options) : RunHeadless(options);
  } catch (const std::exception& e) {
    Log::Exception(e, "hopscape stopped");
    return 1;
  }
}
