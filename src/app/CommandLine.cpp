/*
 * Turns argv into a CommandLine with CLI11. Most options are bound straight to a field of the
 * result, so an absent flag leaves that field's default in place; the size, the settings and the
 * backend address go through local strings and are worked into the result after parsing. The
 * validators built here check an option's text before it is converted, which gives messages that
 * state the allowed range. FirstScene is then asked separately which scene the parsed options lead
 * to.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace hopscape {

namespace {

// The bounds for each side given to --size, both of them allowed.
constexpr int SmallestSide = 16;
constexpr int LargestSide = 16384;
constexpr double LatestShot = 86400;  // a day of game time

// The whole of `text` as a number of type T; false on anything else (a sign on an unsigned type,
// digits beyond the type's range, trailing characters, a non-finite value).
template <class T>
bool ReadNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_unsigned_v<T>)
    if (text.front() == '-' || text.front() == '+') return false;
  // from_chars ignores the locale and skips no leading blanks, so " 5" and "1,5" both fail the
  // test below.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // from_chars reads "inf" and "nan" as floating-point values. A NaN would slip through the range
  // check in NumberFrom, as it compares neither below the least nor above the most.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(out)) return false;
  return true;
}

// Writes a bound for a message, without the six decimals to_string gives a floating-point value:
// 86400.000000 loses its zeros, then the point, and reads 86400. The point keeps the zeros of the
// whole part from being stripped as well.
template <class T>
std::string Show(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    std::string s = std::to_string(value);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.ends_with('.')) s.pop_back();
    return s;
  } else {
    return std::to_string(value);
  }
}

// A check that the text is a number from `least` to `most`; its message says the range, and
// CLI11 puts the flag's name before it.
template <class T>
CLI::Validator NumberFrom(T least, T most) {
  const std::string expected = std::string(std::is_floating_point_v<T> ? "a number" : "a whole number") + " from " +
                               Show(least) + " to " + Show(most);
  // The lambda captures by copy because the validator outlives this call. The number it reads
  // serves the check alone; CLI11 converts the text into the bound field itself.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        T value{};
        if (!ReadNumber(text, value) || value < least || value > most) return "'" + text + "' is not " + expected;
        return {};
      },
      expected);
}

// "WxH" into width and height; an error message when it is not that.
std::string ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
  // "720x2" is not a whole number. width and height may already be written when an error is
  // returned.
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return "expected WIDTHxHEIGHT, e.g. 1280x720";
  auto number = [](std::string_view s, int& out) {
    return ReadNumber(s, out) && out >= SmallestSide && out <= LargestSide;
  };
  const std::string_view all(text);
  if (!number(all.substr(0, x), width) || !number(all.substr(x + 1), height))
    return "each side must be a whole number from " + std::to_string(SmallestSide) + " to " + std::to_string(LargestSide);
  return {};
}

}  // namespace

std::string FirstScene(const CommandLine& options) {
  if (!options.Scene.empty()) return options.Scene;
  // Reached only without --scene, so an explicit scene also wins for these runs.
  if (options.Headless || options.Bot || !options.Screenshot.empty()) return "Main";
  return {};
}

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
  CLI::App app{"Hopscape: a goat, a moon, and creeps to stomp."};
  auto* headless = app.add_flag("--headless", out.Headless, "Run without a window, on a virtual clock stepping 1/60 s");
  // The option is kept so that its count can be read after parsing.
  auto* frames = app.add_option("--frames", out.Frames, "Frames to run headless (with --bot: at most, over all rounds)")
                     ->check(NumberFrom(1, 100000000));
  app.add_option("--seed", out.Seed, "Seed of the engine's random source")
      ->check(NumberFrom<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
  app.add_flag("--bot", out.Bot, "Let the autopilot play (headless rounds, or in the window)");
  app.add_option("--rounds", out.Rounds, "Rounds the autopilot plays (in the window it then leaves the game to you)")
      ->check(NumberFrom(1, 100000));
  app.add_option("--bot-hands-off", out.BotHandsOffAfter,
                 "With --headless --bot: game seconds into each round after which the autopilot stops jumping, "
                 "so rounds end soon (end-to-end runs against a backend)")
      ->check(NumberFrom(0.0, 86400.0));
  app.add_option("--data-dir", out.DataDir, "Folder for settings, logs and analytics");
  app.add_option("--scene", out.Scene,
                 "Scene to open once the game is up (default: Menu; Main for --headless, --bot and --screenshot)");
  // CLI11 holds references to the variables its options are bound to, so this string, like
  // settings and backend below, must live until parse has run.
  std::string size;
  app.add_option("--size", size, "Size of the window and its screenshots, WIDTHxHEIGHT pixels (default 1280x720)")
      ->check([](const std::string& text) {
        // Throwaway targets: the check needs only the message, and the real fields are filled
        // after parsing.
        int w = 0, h = 0;
        return ParseSize(text, w, h);
      });
  app.add_option("--renderer", out.Renderer,
                 "SDL render driver to draw with (software, opengl, ...; default: accelerated where a GPU answers, "
                 "else software)")
      ->check(CLI::Validator(
          [](const std::string& text) { return text.empty() ? std::string("needs a driver name") : std::string(); },
          "NAME"))
      ->excludes(headless);
  auto* shot = app.add_option("--screenshot", out.Screenshot,
                              "Write a PNG of the screen at the game time given by --at (game time then runs at a "
                              "fixed 1/60 s per frame until the shot)")
                   ->check(CLI::Validator(
                       [](const std::string& text) { return text.empty() ? std::string("needs a file name") : std::string(); },
                       "FILE"));
  shot->excludes(headless);
  // needs(shot) makes --at an error without --screenshot; --quit is tied to it in the same way.
  app.add_option("--at", out.ScreenshotAt, "Game time of the screenshot, seconds (default 0: the first frame)")
      ->check(NumberFrom(0.0, LatestShot))
      ->needs(shot);
  app.add_flag("--quit", out.QuitAfterScreenshot, "Quit once the screenshot is written")->needs(shot);
  app.add_option("--meme-at", out.MemeAt, "Game time at which the stage's meme trigger is touched, seconds (window runs)")
      ->check(CLI::Range(0.0, 86400.0))
      ->excludes(headless);
  app.add_option("--wheel", out.WheelNotches,
                 "Mouse-wheel notches turned over the middle of the screen from 2 s of game time on, one a frame "
                 "(window runs; positive scrolls a list down)")
      ->check(NumberFrom(-10000, 10000))
      ->excludes(headless);
  app.add_option("--pause-at", out.PauseAt,
                 "Game time at which the pause menu is opened, seconds (window runs; a later screenshot is "
                 "taken once it is open)")
      ->check(CLI::Range(0.0, 86400.0))
      ->excludes(headless);
  app.add_option("--show-dialog", out.ShowDialog,
                 "NAME: opens the dialog NAME (SupportDialog, CreditsDialog, ...) over the first scene at 0.5 s of "
                 "game time (window runs)")
      ->excludes(headless);
  std::vector<std::string> settings;
  app.add_option("--setting", settings, "KEY=VALUE: use VALUE for the setting KEY in this run only (repeatable)")
      ->check([](const std::string& text) {
        // A missing key is refused but an empty value is not: "=x" fails, "KEY=" passes.
        const auto equals = text.find('=');
        return equals == std::string::npos || equals == 0 ? std::string("must be KEY=VALUE") : std::string();
      });
  std::string backend;
  app.add_option("--backend", backend, "Address of the game backend (http://host:port): --setting BackendUrl=URL");
  app.add_option("--local-server", out.LocalServer,
                 "The hopscape-server executable to start as the game's own backend (on a free loopback port, its "
                 "data next to the game's) when no backend address is set");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here as an exception too; exit prints the help or the error and returns the
    // matching status, 0 for help.
    return app.exit(e);
  }
  // The validator has already accepted this text, so the returned message is not needed. Without
  // --size the default width and height stay.
  if (!size.empty()) ParseSize(size, out.Width, out.Height);
  // The value of Frames cannot tell this, since --frames 600 equals the default.
  out.FramesGiven = frames->count() > 0;
  for (const std::string& setting : settings) {
    // The first equals sign splits, so "KEY=a=b" sets KEY to "a=b". When a key is repeated, the
    // last one wins.
    const auto equals = setting.find('=');
    out.Settings[setting.substr(0, equals)] = setting.substr(equals + 1);
  }
  // Set after the loop, so --backend overrides a BackendUrl given through --setting.
  if (!backend.empty()) out.Settings["BackendUrl"] = backend;
  return std::nullopt;
}

}  // namespace hopscape
