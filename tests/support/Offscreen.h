#pragma once
// Offscreen: a test world drawn by the window front end into an offscreen window (SDL's offscreen
// video driver, its software renderer, the dummy sound card), and its screenshots read back.
// Tests using it skip where this SDL has no offscreen driver.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "sdl/FrontEnd.h"
#include "support/TempDir.h"

namespace hopscape::testing {

struct Rgb {
  int R = 0, G = 0, B = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.R << ", " << c.G << ", " << c.B << ")"; }
};

inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 4) {
  if (std::abs(actual.R - expected.R) <= tolerance && std::abs(actual.G - expected.G) <= tolerance &&
      std::abs(actual.B - expected.B) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " expected " << expected;
}

/// A PNG read back into memory.
struct Picture {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;  // rgb rows from the top
  Rgb At(int x, int y) const {
    const std::uint8_t* p = &Pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
  }
};

inline Picture ReadPng(const std::filesystem::path& file) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return picture;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return picture;
  picture.Width = rgb->w;
  picture.Height = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
    picture.Pixels.insert(picture.Pixels.end(), row, row + rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  return picture;
}

inline bool OffscreenDriverBuiltIn() {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (std::string_view(SDL_GetVideoDriver(i)) == "offscreen") return true;
  return false;
}

/// A test world with the front end drawing it offscreen, at 1280 x 720.
template <class World>
class Offscreen : public World {
 protected:
  void SetUp() override {
    if (!OffscreenDriverBuiltIn()) GTEST_SKIP() << "this SDL has no offscreen video driver: nothing to draw into without a display";
    // Set before SDL starts: no display, no sound card, and the same pixels on every machine.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    frontEnd = sdl::FrontEnd::Open({.Width = 1280, .Height = 720, .VSync = false});
    ASSERT_TRUE(frontEnd) << "the offscreen window did not open";
  }

  /// Runs a frame, draws it and reads the screenshot back.
  Picture Shoot() {
    this->world.Frames(1);
    frontEnd->PollEvents();
    frontEnd->Draw();
    const auto file = temp.Path() / "shot.png";
    EXPECT_TRUE(frontEnd->SaveScreenshot(file));
    frontEnd->Present();
    return ReadPng(file);
  }

  TempDir temp;
  std::unique_ptr<sdl::FrontEnd> frontEnd;  // goes before the world
};

}  // namespace hopscape::testing
