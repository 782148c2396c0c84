#include "sdl/TurnedTexture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sdl/SpritePainter.h"

namespace hopscape::sdl {
namespace {

// SDL's software renderer on a plain surface: no window or display needed.
class TurnedTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 240, 140, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    // A word-like picture: opaque white in the middle, soft edges left and right.
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 80, 24);
    ASSERT_NE(texture, nullptr);
    std::vector<std::uint32_t> pixels(80 * 24);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 80; ++x) {
        const int alpha = x < 10 ? x * 25 : x >= 70 ? (79 - x) * 25 : 255;
        pixels[static_cast<std::size_t>(y * 80 + x)] = static_cast<std::uint32_t>(alpha) << 24 | 0xFFFFFFu;
      }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 80 * 4);
  }
  void TearDown() override {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  template <class F>
  std::vector<std::uint32_t> Shoot(F&& draw) {
    SDL_SetRenderDrawColor(renderer, 20, 30, 60, 255);
    SDL_RenderClear(renderer);
    draw();
    SDL_RenderPresent(renderer);
    const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
    return {p, p + surface->w * surface->h};
  }

  static Quad Tilted(float x, float y, float scale = 1) {
    Quad q;
    q.X = x, q.Y = y, q.Width = 80 * scale, q.Height = 24 * scale, q.Angle = 6, q.CenterX = 40 * scale, q.CenterY = 12 * scale;
    return q;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
};

TEST_F(TurnedTextureTest, DrawsWhatATurnedCopyDrawsWhereverItMovesOrGrows) {
  const Color colour{1.0f, 0.8f, 0.2f, 0.9f};
  TurnedTexture turned;
  // The later quads reuse the copy turned for the first.
  for (const Quad q : {Tilted(60, 50), Tilted(95, 70), Tilted(50, 40, 1.5f)}) {
    const auto direct = Shoot([&] { SpritePainter::Copy(*renderer, texture, q, colour); });
    const auto kept = Shoot([&] { ASSERT_TRUE(turned.Draw(*renderer, texture, q, colour)); });
    const std::uint32_t background = direct.front();
    int drawn = 0, off = 0;
    double directX = 0, keptX = 0, directY = 0, keptY = 0, directInk = 0, keptInk = 0;
    for (std::size_t i = 0; i < direct.size(); ++i) {
      if (direct[i] != background) ++drawn;
      int worst = 0;
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>(direct[i] >> shift & 0xFF) - static_cast<int>(kept[i] >> shift & 0xFF)));
      if (worst > 8) ++off;
      // Where the ink sits: the red channel above the background's.
      const auto x = static_cast<double>(i % static_cast<std::size_t>(surface->w)), y = static_cast<double>(i / static_cast<std::size_t>(surface->w));
      const double a = static_cast<double>((direct[i] >> 16 & 0xFF) - (background >> 16 & 0xFF));
      const double b = static_cast<double>((kept[i] >> 16 & 0xFF) - (background >> 16 & 0xFF));
      directX += a * x, directY += a * y, directInk += a;
      keptX += b * x, keptY += b * y, keptInk += b;
    }
    EXPECT_GT(drawn, 1500) << "the picture was drawn";
    EXPECT_NEAR(keptInk / directInk, 1.0, 0.03) << "as much ink";
    const double within = q.Width == 80 ? 0.3 : 0.75;  // pixels; a grown copy's corner rounds to a whole pixel
    EXPECT_NEAR(keptX / keptInk, directX / directInk, within) << "in the same place";
    EXPECT_NEAR(keptY / keptInk, directY / directInk, within) << "in the same place";
    // At its own size the kept copy is the turned copy itself; grown, they are resampled apart.
    if (q.Width == 80) {
      EXPECT_LT(off, drawn / 50) << off << " of " << drawn << " pixels differ";
    }
  }
}

}  // namespace
}  // namespace hopscape::sdl
