#pragma once
// What the command line asks of the game.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace hopscape {

struct CommandLine {
  bool Headless = false;
  int Frames = 600;
  /// --frames was given: a bot run then also stops after that many frames, mid-round if need be.
  bool FramesGiven = false;
  bool Bot = false;  ///< the autopilot plays (headless rounds, or in the window)
  int Rounds = 3;    ///< rounds the autopilot plays
  /// Game seconds into each round after which the headless autopilot stops jumping (it still
  /// answers the screens), so rounds end soon; none: it plays each round out.
  std::optional<double> BotHandsOffAfter;
  std::optional<std::uint64_t> Seed;
  std::string DataDir;  ///< empty: the platform's data folder
  /// Scene to open after start-up; empty: the main menu for a player, the stage for a run that
  /// plays or shoots by itself (FirstScene).
  std::string Scene;
  /// Size of the window, pixels (the screenshot's size).
  int Width = 1280;
  int Height = 720;
  /// SDL render driver to draw with (--renderer); empty: chosen for the machine.
  std::string Renderer;
  /// A PNG to write of the screen once game time reaches ScreenshotAt seconds; empty: none.
  std::string Screenshot;
  double ScreenshotAt = 0;
  /// Quit once the screenshot is written.
  bool QuitAfterScreenshot = false;
  /// Mouse-wheel notches turned over the middle of the screen from 2 s of game time on, one a frame
  /// (window runs; positive scrolls down); 0: none.
  int WheelNotches = 0;
  /// Game seconds at which the stage's meme trigger is touched (window runs); none: never.
  std::optional<double> MemeAt;
  /// Game seconds at which the pause menu is opened (window runs); none: never.
  std::optional<double> PauseAt;
  /// A dialog to open over the first scene ("SupportDialog"; window runs); empty: none.
  std::string ShowDialog;
  /// Settings fixed for this run (--setting KEY=VALUE, --backend URL); the stored ones stay as
  /// they are. Never logged: they may hold addresses and secrets.
  std::map<std::string, std::string> Settings;
  /// The hopscape-server executable the game starts as its own backend when no backend address
  /// is set (--local-server); empty: none, the game plays offline without an address.
  std::string LocalServer;
};

/// The scene a run opens after start-up: --scene when given; else the stage "Main" for the runs
/// that go straight to a round (headless, the autopilot, a screenshot), and empty (the main menu)
/// for a player.
std::string FirstScene(const CommandLine& options);

/// Parses argv; on --help or an error prints the message and returns the exit code to use.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace hopscape
