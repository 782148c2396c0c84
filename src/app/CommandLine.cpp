#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <vector>
#include <string>
#include <string_view>

namespace hopscape {

namespace {

constexpr int SmallestSide = 16;
constexpr int LargestSide = 16384;

// "WxH" into width and height; an error message when it is not that.
std::string ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return "expected WIDTHxHEIGHT, e.g. 1280x720";
  auto number = [](std::string_view s, int& out) {
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size() && out >= SmallestSide && out <= LargestSide;
  };
  const std::string_view all(text);
  if (!number(all.substr(0, x), width) || !number(all.substr(x + 1), height))
    return "each side must be a whole number from " + std::to_string(SmallestSide) + " to " + std::to_string(LargestSide);
  return {};
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
  CLI::App app{"Hopscape: a goat, a moon, and creeps to stomp."};
  auto* headless = app.add_flag("--headless", out.Headless, "Run without a window, on a virtual clock stepping 1/60 s");
  auto* frames = app.add_option("--frames", out.Frames, "Frames to run headless (with --bot: at most, over all rounds)")
                     ->check(CLI::Range(1, 100000000));
  app.add_option("--seed", out.Seed, "Seed of the engine's random source");
  app.add_flag("--bot", out.Bot, "Let the autopilot play (headless rounds, or in the window)");
  app.add_option("--rounds", out.Rounds, "Rounds the autopilot plays (in the window it then leaves the game to you)")->check(CLI::Range(1, 100000));
  app.add_option("--bot-hands-off", out.BotHandsOffAfter,
                 "With --headless --bot: game seconds into each round after which the autopilot stops jumping, "
                 "so rounds end soon (end-to-end runs against a backend)")
      ->check(CLI::Range(0.0, 86400.0));
  app.add_option("--data-dir", out.DataDir, "Folder for settings, logs and analytics");
  app.add_option("--scene", out.Scene, "Scene to open once the game is up");
  std::string size;
  app.add_option("--size", size, "Size of the window and its screenshots, WIDTHxHEIGHT pixels (default 1280x720)")
      ->check([](const std::string& text) {
        int w = 0, h = 0;
        return ParseSize(text, w, h);
      });
  auto* shot = app.add_option("--screenshot", out.Screenshot,
                              "Write a PNG of the screen at the game time given by --at (game time then runs at a "
                              "fixed 1/60 s per frame until the shot)");
  shot->excludes(headless);
  app.add_option("--at", out.ScreenshotAt, "Game time of the screenshot, seconds (default 0: the first frame)")
      ->check(CLI::Range(0.0, 86400.0))
      ->needs(shot);
  app.add_flag("--quit", out.QuitAfterScreenshot, "Quit once the screenshot is written")->needs(shot);
  app.add_option("--meme-at", out.MemeAt, "Game time at which the stage's meme trigger is touched, seconds (window runs)")
      ->check(CLI::Range(0.0, 86400.0))
      ->excludes(headless);
  std::vector<std::string> settings;
  app.add_option("--setting", settings, "KEY=VALUE: use VALUE for the setting KEY in this run only (repeatable)")
      ->check([](const std::string& text) {
        const auto equals = text.find('=');
        return equals == std::string::npos || equals == 0 ? std::string("must be KEY=VALUE") : std::string();
      });
  std::string backend;
  app.add_option("--backend", backend, "Address of the game backend (http://host:port): --setting BackendUrl=URL");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (!size.empty()) ParseSize(size, out.Width, out.Height);
  out.FramesGiven = frames->count() > 0;
  for (const std::string& setting : settings) {
    const auto equals = setting.find('=');
    out.Settings[setting.substr(0, equals)] = setting.substr(equals + 1);
  }
  if (!backend.empty()) out.Settings["BackendUrl"] = backend;
  return std::nullopt;
}

}  // namespace hopscape
