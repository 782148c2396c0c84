/*
 * Checks how SVG pictures become pixels: size, row order, colours, cutting out an area, caching
 * and refusal of what cannot be drawn. Most tests draw the same four-pixel-wide picture, whose
 * quarters differ in colour, so a flipped, shifted or badly cut result shows up as a wrong colour
 * at a known pixel. Tests that need a sprite write the picture to a temporary file and load it
 * from there, while the others pass the text straight to the rasteriser.
 */
#include "platform/render/SpriteRaster.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// 4 x 4: top-left quarter red, top-right quarter blue at half opacity, bottom half green.
constexpr const char* kQuarters = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">)"
                                  R"(<rect x="0" y="0" width="2" height="2" fill="#ff0000"/>)"
                                  R"(<rect x="2" y="0" width="2" height="2" fill="#0000ff" fill-opacity="0.5"/>)"
                                  R"(<rect x="0" y="2" width="4" height="2" fill="#00ff00"/></svg>)";

const Color kRed{1, 0, 0, 1};
// Blue stays at full strength and only alpha is halved, so pixels are expected without alpha
// multiplied into the colour.
const Color kHalfBlue{0, 0, 1, 0.5f};
const Color kGreen{0, 1, 0, 1};

void ExpectColor(const PixelBuffer& pixels, int x, int y, const Color& expected) {
  const Color c = pixels.At(x, y);
  // Two steps of an 8-bit channel, which leaves room for rounding in drawing and conversion.
  constexpr float tolerance = 2.0f / 255.0f;
  EXPECT_NEAR(c.r, expected.r, tolerance) << "at " << x << ", " << y;
  EXPECT_NEAR(c.g, expected.g, tolerance) << "at " << x << ", " << y;
  EXPECT_NEAR(c.b, expected.b, tolerance) << "at " << x << ", " << y;
  EXPECT_NEAR(c.a, expected.a, tolerance) << "at " << x << ", " << y;
}

class SpriteRasterTest : public testing::WorldTest {
 protected:
  // A picture that fails to load is recorded as a test failure, but the test goes on with an empty
  // sprite instead of stopping here.
  Sprite Write(const std::string& name, const std::string& svg) {
    const auto file = dir.Path() / (name + ".svg");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded.
    std::ofstream(file, std::ios::binary) << svg;
    auto sprite = Sprite::FromSvgFile(file);
    EXPECT_TRUE(sprite) << name;
    return sprite.value_or(Sprite{});
  }
  testing::TempDir dir;
};

TEST_F(SpriteRasterTest, RasterisesAtTheRequestedSizeWithRowsFromTheTop) {
  for (const int scale : {1, 4}) {
    const auto pixels = RasteriseSvg(kQuarters, 4 * scale, 4 * scale, "quarters");
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->Width, 4 * scale);
    ASSERT_EQ(pixels->Height, 4 * scale);
    // Four channels for each pixel: at scale 4 that is 16 x 16 pixels and 1024 values.
    EXPECT_EQ(pixels->Rgba.size(), static_cast<std::size_t>(16 * scale * scale * 4));
    const int last = 4 * scale - 1;
    // Red first shows that row 0 is the top one; with rows from the bottom, green would be here.
    ExpectColor(*pixels, 0, 0, kRed);
    ExpectColor(*pixels, last, 0, kHalfBlue);
    ExpectColor(*pixels, 0, last, kGreen);
    ExpectColor(*pixels, last, last, kGreen);
    // Reading outside the picture gives a clear colour, both before the first column and past the
    // last row.
    EXPECT_EQ(pixels->At(-1, 0), Color::Clear());
    EXPECT_EQ(pixels->At(0, last + 1), Color::Clear());
  }
}

TEST_F(SpriteRasterTest, OtherProportionsStretchToExactlyTheSizeAsked) {
  for (const auto& [w, h] : {std::pair{16, 4}, std::pair{4, 16}, std::pair{3, 7}}) {
    const auto pixels = RasteriseSvg(kQuarters, w, h, "quarters");
    ASSERT_TRUE(pixels) << w << " x " << h;
    EXPECT_EQ(pixels->Width, w);
    EXPECT_EQ(pixels->Height, h);
    // Opposite corners are filled, so the picture is stretched and not centred between empty
    // margins.
    ExpectColor(*pixels, 0, 0, kRed);
    ExpectColor(*pixels, w - 1, h - 1, kGreen);
  }
}

TEST_F(SpriteRasterTest, ASpritesAreaIsCutFromThePicture) {
  Sprite blue = Write("quarters", kQuarters);
  // The area is x, y, width and height in the picture's units, with y counted from the top: this
  // is the half-blue quarter.
  blue.TextureRect = {2, 0, 2, 2};
  const auto corner = RasteriseSprite(blue, 6, 6);
  ASSERT_TRUE(corner);
  // The corners would show any colour leaking in from the neighbouring quarters.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{5, 0}, std::pair{0, 5}, std::pair{5, 5}, std::pair{3, 3}})
    ExpectColor(*corner, x, y, kHalfBlue);

  Sprite ground = blue;
  ground.TextureRect = {0, 2, 4, 2};
  const auto strip = RasteriseSprite(ground, 8, 4);
  ASSERT_TRUE(strip);
  ExpectColor(*strip, 0, 0, kGreen);
  ExpectColor(*strip, 7, 3, kGreen);
}

TEST_F(SpriteRasterTest, TheCacheDrawsEachSizeOnce) {
  const Sprite sprite = Write("quarters", kQuarters);
  auto& cache = SpriteRasterCache::Current();
  const PixelBuffer* small = cache.Get(sprite, 4, 4);
  const PixelBuffer* large = cache.Get(sprite, 8, 8);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_NE(small, large);
  // The same pointer again: the cached picture has neither been redrawn nor moved by adding the
  // larger one.
  EXPECT_EQ(cache.Get(sprite, 4, 4), small);
  EXPECT_EQ(cache.Get(sprite, 8, 8), large);
  EXPECT_EQ(large->Width, 8);

  Sprite corner = sprite;
  corner.TextureRect = {2, 0, 2, 2};
  EXPECT_NE(cache.Get(corner, 4, 4), small) << "another area of the same file is another picture";
  // Two sizes of the whole picture and one of the corner.
  EXPECT_EQ(cache.Size(), 3u);
  cache.Clear();
  EXPECT_EQ(cache.Size(), 0u);
}

TEST_F(SpriteRasterTest, WhatCannotBeDrawnIsNoneWithAWarningOnce) {
  Sprite missing = Write("missing", kQuarters);
  // The sprite was loaded properly and only then pointed at a file that does not exist, so the
  // failure comes when it is drawn.
  missing.File = dir.Path() / "elsewhere" / "missing.svg";
  const Sprite good = Write("good", kQuarters);
  auto& cache = SpriteRasterCache::Current();
  testing::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    cache.Get(missing, 4, 4);
    cache.Get(good, 0, 4);
    // One pixel over the largest side allowed.
    cache.Get(good, 4, MAX_RASTER_SIDE + 1);
  }
  EXPECT_EQ(cache.Get(missing, 4, 4), nullptr);
  EXPECT_EQ(cache.Get(good, 0, 4), nullptr);
  // Eleven calls for three different requests, so each request warns only the first time.
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 3u) << "failures are remembered, not retried each frame";
  EXPECT_TRUE(log.Contains("missing.svg"));

  EXPECT_FALSE(RasteriseSvg("goat", 4, 4, "goat"));
  EXPECT_FALSE(RasteriseSprite(Sprite{}, 4, 4)) << "no area";
}

// The library draws at a width and lets the height follow: a needle-thin document would ask it
// for a height no memory holds. It is refused, named, before the library sees it.
TEST_F(SpriteRasterTest, ADocumentFarFromSquareIsRefusedBeforeItIsDrawn) {
  for (const char* svg : {R"(<svg xmlns="http://www.w3.org/2000/svg" width="0.000001" height="100"/>)",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="0.000001"/>)"}) {
    // A new capture for each document, so that exactly one warning is expected from each.
    testing::LogCapture log;
    EXPECT_FALSE(RasteriseSvg(svg, 16, 16, "Needle.svg")) << svg;
    ASSERT_EQ(log.AtLeast(LogLevel::Warning).size(), 1u) << svg;
    EXPECT_TRUE(log.Contains("Needle.svg"));
    EXPECT_TRUE(log.Contains("too far from square")) << log.AtLeast(LogLevel::Warning)[0];
  }
  // Long strips are still drawn: 4000 to 1 is accepted, while the needles above are 100 million to
  // 1.
  EXPECT_TRUE(RasteriseSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4000" height="1"/>)", 64, 16, "Strip.svg"));
}

}  // namespace
}  // namespace hopscape
