/*
 * Checks how text with colour and size tags is split into styled runs, and how the tags are
 * stripped to leave bare text. A table pairs markup with the runs it should give, built by small
 * helpers. The rule behind many of the cases is that anything not understood as a tag stays in the
 * output as ordinary text.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace hopscape {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kOrange{1, 165 / 255.0f, 0, 1};
constexpr Color kGreenish{0x12 / 255.0f, 0xab / 255.0f, 0xef / 255.0f, 1};

// An empty optional means that no tag set that property, which differs from a run tagged with some
// default value.
TextRun Plain(const char* text) { return {text, std::nullopt, std::nullopt}; }
TextRun Tinted(const char* text, Color c, std::optional<float> size = std::nullopt) { return {text, c, size}; }
TextRun Sized(const char* text, float size) { return {text, std::nullopt, size}; }

struct ParseCase {
  const char* Name;
  const char* Markup;
  std::vector<TextRun> Runs;
};

// Nested tags add up and closing one restores what was around it: in the size 48 case, b is red at
// 48 and c is back to 48 alone. A rejected opening tag also leaves its closing tag as text, since
// nothing is open for it to close. Where tags enclose nothing, no run is made, and a and b, now
// alike in style, join into one. The alpha digits 80 are hexadecimal, hence 128 / 255.
const ParseCase kCases[] = {
    {"plain text", "Hint: Tap to jump.", {Plain("Hint: Tap to jump.")}},
    {"empty", "", {}},
    {"quoted hex colour", "<color=\"#ff0000\">Red</color> rest", {Tinted("Red", kRed), Plain(" rest")}},
    {"bare hex colour", "a<color=#12ABef>b</color>c", {Plain("a"), Tinted("b", kGreenish), Plain("c")}},
    {"hex with alpha", "<color=#ff000080>x</color>", {Tinted("x", {1, 0, 0, 128 / 255.0f})}},
    {"named colour", "<color=orange>Gold</color>", {Tinted("Gold", kOrange)}},
    {"size", "<size=64>(Not ranked yet!)</size>", {Sized("(Not ranked yet!)", 64)}},
    {"nested tags", "<size=48>a<color=red>b</color>c</size>", {Sized("a", 48), Tinted("b", kRed, 48), Sized("c", 48)}},
    {"tag left open lasts to the end", "x<color=red>y", {Plain("x"), Tinted("y", kRed)}},
    {"closing with nothing open is text", "a</color>b", {Plain("a</color>b")}},
    {"unknown tag is text", "<b>bold</b>", {Plain("<b>bold</b>")}},
    {"unknown colour name is text", "<color=sparkly>x</color>", {Plain("<color=sparkly>x</color>")}},
    {"bad hex is text", "<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}},
    {"unbalanced quote is text", "<color=\"#ff0000>x", {Plain("<color=\"#ff0000>x")}},
    {"bad size is text", "<size=big>x</size><size=-3>y", {Plain("<size=big>x</size><size=-3>y")}},
    {"a lone bracket is text", "3 < 4 and 5 > 2", {Plain("3 < 4 and 5 > 2")}},
    {"unterminated tag is text", "go <color=red", {Plain("go <color=red")}},
    {"a real tag after a stray bracket", "<<size=20>x</size>", {Plain("<"), Sized("x", 20)}},
    {"empty runs vanish, equal neighbours merge", "<color=red></color>a<size=10></size>b", {Plain("ab")}},
    {"tag names ignore case", "<COLOR=Red>x</Color>", {Tinted("x", kRed)}},
};

TEST(RichTextTest, ParseSplitsMarkupIntoRuns) {
  for (const ParseCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RichText::Parse(c.Markup), c.Runs);
  }
}

TEST(RichTextTest, StripKeepsOnlyTheText) {
  EXPECT_EQ(RichText::Strip("<size=64>(Not ranked yet!)</size>"), "(Not ranked yet!)");
  // The unknown tag survives stripping, while the colour tag goes even though it is not closed.
  EXPECT_EQ(RichText::Strip("<b>x</b> <color=red>y"), "<b>x</b> y");
}

}  // namespace
}  // namespace hopscape
