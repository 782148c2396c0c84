#pragma once
// What the command line asks of the game.

#include <cstdint>
#include <optional>
#include <string>

namespace hopscape {

struct CommandLine {
  bool Headless = false;
  int Frames = 600;
  bool Bot = false;  ///< the autopilot plays (headless only)
  int Rounds = 3;    ///< rounds the autopilot plays
  std::optional<std::uint64_t> Seed;
  std::string DataDir;  ///< empty: the platform's data folder
  std::string Scene = "Main";  ///< scene to open after start-up (the menus come later; the stage for now)
};

/// Parses argv; on --help or an error prints the message and returns the exit code to use.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace hopscape
