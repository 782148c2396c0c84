#include <chrono>
#include <exception>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/Startup.h"
#include "app/WindowRun.h"
#include "bot/BotRun.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  using namespace hopscape;
  const auto launched = std::chrono::steady_clock::now();
  CommandLine options;
  if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
  try {
    if (!PrepareProcess(options)) return 1;
    if (!options.Headless) return RunWindow(options, launched);
    if (const std::string fault = InstallFault(); !fault.empty()) return ReportInstallFault(fault), 1;
    if (!options.Bot) return RunHeadless(options);
    return RunBotRounds({.Scene = options.Scene,
                         .Rounds = options.Rounds,
                         .FrameBudget = options.FramesGiven ? std::optional<long long>(options.Frames) : std::nullopt,
                         .Settings = options.Settings,
                         .HandsOffAfter = options.BotHandsOffAfter});
  } catch (const std::exception& e) {
    Log::Exception(e, "hopscape stopped");
    return 1;
  }
}
