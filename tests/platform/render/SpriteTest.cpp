/*
 * Checks how a picture size is read from SVG text, how a sprite is built from an SVG file, and how
 * a sprite's size and placement in the world follow from its fields. The size table hands text
 * straight to ReadSvgSize, while the file tests write files into a temporary directory and load
 * them with FromSvgFile. A file that cannot be used gives no sprite and leaves a warning with the
 * file's name in the log, so those tests start a log capture before they load.
 */
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

struct SizeCase {
  const char* Name;
  const char* Svg;
  // Empty where the reader has to refuse the text.
  std::optional<Vector2> Size;
};

// Only the root's start tag counts, so an unclosed element still has a size, but an unfinished tag
// has none. A single given side scales the other by the viewBox: width 60 in a 120 by 80 box gives
// 60 * 80 / 120 = 40. Absolute units count 96 pixels to the inch, so 1in and 72pt are both 96.
const SizeCase kSizeCases[] = {
    {"width and height", R"(<svg width="64" height="32">)", Vector2{64, 32}},
    {"attributes win over the viewBox", R"(<svg width="64px" height="32px" viewBox="0 0 8 4">)", Vector2{64, 32}},
    {"viewBox", R"(<svg viewBox="0 0 120 80"/>)", Vector2{120, 80}},
    {"viewBox with commas", R"(<svg viewBox="-5,-5, 120,80"/>)", Vector2{120, 80}},
    {"one side follows the viewBox", R"(<svg width="60" viewBox="0 0 120 80"/>)", Vector2{60, 40}},
    {"relative sizes fall back", R"(<svg width="100%" height="100%" viewBox="0 0 10 20"/>)", Vector2{10, 20}},
    {"absolute units", R"(<svg width="1in" height="72pt"/>)", Vector2{96, 96}},
    {"prolog, comments, doctype", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a > b -->\n"
                                  "<!DOCTYPE svg [ <!ENTITY hat \"x\"> ]>\n"
                                  "<svg\n  xmlns='http://www.w3.org/2000/svg'\n  width='5' height = '6'/>",
     Vector2{5, 6}},
    {"prefixed root", R"(<svg:svg width="3" height="4"/>)", Vector2{3, 4}},
    {"not svg", R"(<html width="3" height="4">)", std::nullopt},
    {"a longer name", R"(<svgx width="3" height="4">)", std::nullopt},
    {"no markup", "goat", std::nullopt},
    {"empty", "", std::nullopt},
    {"no size", "<svg>", std::nullopt},
    {"zero width", R"(<svg width="0" height="5">)", std::nullopt},
    {"negative viewBox", R"(<svg viewBox="0 0 -1 5">)", std::nullopt},
    {"short viewBox", R"(<svg viewBox="0 0 5">)", std::nullopt},
    {"unterminated tag", R"(<svg width="5" height="6")", std::nullopt},
    {"unquoted values", R"(<svg width=5 height=6>)", std::nullopt},
    {"unterminated comment", R"(<!-- <svg width="5" height="6">)", std::nullopt},
};

TEST(SpriteTest, ReadSvgSizeTakesTheRootElementsSize) {
  for (const SizeCase& c : kSizeCases) {
    const auto size = Sprite::ReadSvgSize(c.Svg);
    // Stops the test on a mismatch, because the lines below read c.Size on the strength of size
    // being set.
    ASSERT_EQ(size.has_value(), c.Size.has_value()) << c.Name;
    if (!size) continue;
    EXPECT_FLOAT_EQ(size->x, c.Size->x) << c.Name;
    EXPECT_FLOAT_EQ(size->y, c.Size->y) << c.Name;
  }
}

class SpriteFileTest : public testing::WorldTest {
 protected:
  // Binary mode keeps the bytes as given, line ends included. The stream is a temporary that
  // closes at the end of its statement, so the whole content is on disk before the path is
  // returned.
  std::filesystem::path Write(const std::string& name, const std::string& content) const {
    const auto file = dir.Path() / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  testing::TempDir dir;
};

TEST_F(SpriteFileTest, ASpriteIsNamedAfterItsFile) {
  const auto file = Write("Walk_3.svg", R"(<svg width="16" height="24"/>)");
  const auto sprite = Sprite::FromSvgFile(file);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Name, "Walk_3");
  EXPECT_EQ(sprite->File, file);
  EXPECT_EQ(sprite->Width, 16);
  EXPECT_EQ(sprite->Height, 24);
  EXPECT_EQ(sprite->Area(), (Rect{0, 0, 16, 24}));
  EXPECT_EQ(sprite->Pivot, (Vector2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(sprite->PixelsPerUnit, 100);
}

TEST(SpriteTest, WorldSizeAndPlacementFollowAreaPivotAndPixelsPerUnit) {
  Sprite sprite;
  sprite.Width = 300;
  sprite.Height = 200;
  EXPECT_EQ(sprite.Area(), (Rect{0, 0, 300, 200})) << "an empty area is the whole picture";
  EXPECT_EQ(sprite.WorldSize(), (Vector2{3, 2}));
  // The default pivot is the middle, so the corner lies at -0.5 * 3 and -0.5 * 2.
  EXPECT_EQ(sprite.LocalRect(), (Rect{-1.5f, -1, 3, 2})) << "centred on the object";

  // The part of 50 by 100 pixels now sets the size instead of the picture: at 50 pixels per unit
  // it is 1 by 2.
  sprite.TextureRect = {100, 0, 50, 100};
  sprite.PixelsPerUnit = 50;
  sprite.Pivot = {0.5f, 0};  // feet on the object's position
  EXPECT_EQ(sprite.WorldSize(), (Vector2{1, 2}));
  EXPECT_EQ(sprite.LocalRect(), (Rect{-0.5f, 0, 1, 2}));

  // Dividing by this would give infinity, so the size has to come out as zero.
  sprite.PixelsPerUnit = 0;
  EXPECT_EQ(sprite.WorldSize(), (Vector2{0, 0}));
}

TEST_F(SpriteFileTest, AFileThatIsNotAReadableSvgIsNoneWithAWarning) {
  testing::LogCapture log;
  EXPECT_FALSE(Sprite::FromSvgFile(Write("Broken.svg", "\x89PNG\r\n")));
  EXPECT_FALSE(Sprite::FromSvgFile(dir.Path() / "Missing.svg"));
  const auto warnings = log.AtLeast(LogLevel::Warning);
  // An assertion, since the lines below index both entries.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("Broken.svg"), std::string::npos);
  EXPECT_NE(warnings[1].find("Missing.svg"), std::string::npos);
}

// Limits that fit the game's art: a file far larger, or a document far wider, than any sprite the
// game draws is refused, named in the warning, before it costs the main thread seconds.
TEST_F(SpriteFileTest, FilesBeyondTheSpriteLimitsAreNoneWithAWarningNamingThem) {
  struct Case {
    const char* File;
    std::string Text;
    // A word the warning must contain, to show which limit refused the file.
    const char* Why;
  };
  // The padding sits in a comment of an otherwise valid 10 by 10 picture, so the byte count alone
  // can be the reason for refusal.
  const std::string huge = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><!--)" +
                           std::string(MAX_SVG_BYTES, ' ') + "--></svg>";
  for (const Case& c : {Case{"Huge.svg", huge, "bytes"},
                        Case{"Wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e9" height="10"/>)", "pixels"},
                        Case{"Tall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 40000"/>)", "pixels"}}) {
    // One capture per case keeps the count of warnings at one for each file.
    testing::LogCapture log;
    EXPECT_FALSE(Sprite::FromSvgFile(Write(c.File, c.Text))) << c.File;
    const auto warnings = log.AtLeast(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << c.File;
    EXPECT_NE(warnings[0].find(c.File), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.Why), std::string::npos) << warnings[0];
  }
  // A large picture within the limits still loads.
  EXPECT_TRUE(Sprite::FromSvgFile(Write("Wallpaper.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3840" height="1080"/>)")));
}

}  // namespace
}  // namespace hopscape
