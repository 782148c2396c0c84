#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace hopscape {

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
  CLI::App app{"Hopscape: a goat, a moon, and creeps to stomp."};
  app.add_flag("--headless", out.Headless, "Run without a window, on a virtual clock stepping 1/60 s");
  app.add_option("--frames", out.Frames, "Frames to run headless")->check(CLI::Range(1, 100000000));
  app.add_option("--seed", out.Seed, "Seed of the engine's random source");
  app.add_flag("--bot", out.Bot, "Let the autopilot play (with --headless)");
  app.add_option("--rounds", out.Rounds, "Rounds the autopilot plays")->check(CLI::Range(1, 100000));
  app.add_option("--data-dir", out.DataDir, "Folder for settings, logs and analytics");
  app.add_option("--scene", out.Scene, "Scene to open once the game is up");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return std::nullopt;
}

}  // namespace hopscape
