/*
 * Picks what the process does and turns the outcome into its exit code. A challenges tool call and
 * a command line that already settles the exit code return before any setup. Otherwise Run
 * prepares the process and hands over to the window, the plain headless run or the bot's rounds.
 */
#include <chrono>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/ChallengesTool.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/Startup.h"
#include "app/WindowRun.h"
#include "bot/BotRun.h"
#include "platform/backend/LocalServer.h"
#include "platform/engine/Log.h"

namespace {

int Run(const hopscape::CommandLine& options, std::chrono::steady_clock::time_point launched) {
  using namespace hopscape;
  if (!PrepareProcess(options)) return 1;
  if (!options.Headless) return RunWindow(options, launched);
  // RunWindow makes this check itself once it has a window to show the fault in; headless runs
  // need it here.
  if (const std::string fault = InstallFault(); !fault.empty()) return ReportInstallFault(fault), 1;
  if (!options.Bot) return RunHeadless(options);
  return RunBotRounds({.Scene = FirstScene(options),
                       .Rounds = options.Rounds,
                       .FrameBudget = options.FramesGiven ? std::optional<long long>(options.Frames) : std::nullopt,
                       .Settings = options.Settings,
                       .HandsOffAfter = options.BotHandsOffAfter});
}

}  // namespace

int main(int argc, char** argv) {
  using namespace hopscape;
  const auto launched = std::chrono::steady_clock::now();
  if (IsChallengesToolCall(argc, argv)) return RunChallengesTool(argc, argv, std::cout, std::cerr);
  CommandLine options;
  if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
  // Stays 1 if an exception cuts Run short, so the caller sees a failure.
  int exitCode = 1;
  try {
    exitCode = Run(options, launched);
  } catch (const std::exception& e) {
    Log::Exception(e, "hopscape stopped");
  }
  // Reached after a normal return and after a caught exception alike.
  LocalServer::Stop();
  return exitCode;
}
