/*
 * Checks how a Text measures and lays out its content: preferred sizes, markup, line breaks,
 * wrapping, alignment and the reuse of earlier measurements. Each test builds texts with MakeText
 * and compares them with one another or with the line height from the shared Fonts service, so no
 * glyph width is written down here. The caching test relies on the running count of measurements
 * in Fonts, and one test points Fonts at a file that does not exist to reach the estimated widths.
 */
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Fonts.h"
#include "support/LogCapture.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class TextTest : public testing::UIStage {
 protected:
  Text& MakeText(const std::string& content, Vector2 size = {400, 200}) {
    RectTransform& rect = Element("Text", {}, size);
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetText(content);
    return text;
  }
  static float LineHeight(float size = Text::DEFAULT_FONT_SIZE) { return Fonts::Current().LineHeight(size, FontStyle::Normal); }
  // The count only makes sense as a difference: tests note it, do something and compare, because
  // earlier texts have already added to it.
  static std::uint64_t Measured() { return Fonts::Current().MeasureCount(); }
};

TEST_F(TextTest, LongerTextsAndLargerFontsMeasureWider) {
  Text& shorter = MakeText("Tap");
  Text& longer = MakeText("Tap to jump");
  EXPECT_GT(shorter.PreferredWidth(), 0);
  EXPECT_GT(longer.PreferredWidth(), shorter.PreferredWidth() * 2);
  EXPECT_FLOAT_EQ(shorter.PreferredHeight(), LineHeight());

  Text& big = MakeText("Tap");
  big.SetFontSize(64);
  EXPECT_GT(big.PreferredWidth(), shorter.PreferredWidth() * 1.8f);
  EXPECT_FLOAT_EQ(big.PreferredHeight(), LineHeight(64));

  Text& bold = MakeText("Tap");
  bold.SetFontStyle(FontStyle::Bold);
  EXPECT_GT(bold.PreferredWidth(), shorter.PreferredWidth());
  // Makes sure the widths above came from a real font file and not from the estimate used when
  // none can be loaded.
  EXPECT_FALSE(Fonts::Current().IsEstimating(FontStyle::Normal));
}

TEST_F(TextTest, MarkupChangesTheMeasureButIsNotMeasured) {
  const float plain = MakeText("Tap").PreferredWidth();
  EXPECT_FLOAT_EQ(MakeText("<color=red>Tap</color>").PreferredWidth(), plain);

  Text& sized = MakeText("x <size=64>Tap</size>");
  EXPECT_GT(sized.PreferredWidth(), plain * 1.8f);
  // A line is as high as its largest run, so the small "x" beside the size 64 text does not
  // matter.
  EXPECT_FLOAT_EQ(sized.PreferredHeight(), LineHeight(64));

  Text& raw = MakeText("<color=red>Tap</color>");
  raw.SetRichText(false);
  // With rich text off the tags are ordinary characters: 22 are measured instead of 3, in a single
  // run.
  EXPECT_GT(raw.PreferredWidth(), plain * 3);
  ASSERT_EQ(raw.Runs().size(), 1u);
  EXPECT_EQ(raw.Runs()[0].Text, "<color=red>Tap</color>");
}

TEST_F(TextTest, EveryKindOfLineBreakStartsALine) {
  Text& info = MakeText("Player ID: 1\r\nApp Version: 2\r\nBuild Number: 3");
  // "\r\n" counts as one break; taken as two, it would give five lines here instead of three.
  EXPECT_FLOAT_EQ(info.PreferredHeight(), 3 * LineHeight());
  EXPECT_EQ(info.Layout().Lines.size(), 3u);
  EXPECT_EQ(info.Layout().Fragments[2].Text, "Build Number: 3");
  EXPECT_FLOAT_EQ(info.PreferredWidth(), MakeText("Build Number: 3").PreferredWidth());

  // The break at the end opens a fourth, empty line that still takes height, whereas an empty text
  // has no height at all.
  EXPECT_FLOAT_EQ(MakeText("a\nb\rc\n").PreferredHeight(), 4 * LineHeight());
  EXPECT_FLOAT_EQ(MakeText("").PreferredHeight(), 0);
}

TEST_F(TextTest, WrappingBreaksAtSpacesToFitTheWidth) {
  const std::string hint = "Hint: Jump a bit higher by holding the jump button.";
  const float oneLine = MakeText(hint).PreferredWidth();
  // At 0.4 of the one-line width the text needs at least 1 / 0.4 = 2.5 lines, hence three or more.
  Text& text = MakeText(hint, {oneLine * 0.4f, 200});
  // This reference is read only before SetWrap changes the text; afterwards Layout() is called
  // afresh.
  const TextLayout& layout = text.Layout();
  ASSERT_GE(layout.Lines.size(), 3u);
  for (const TextLine& line : layout.Lines) EXPECT_LE(line.Width, oneLine * 0.4f);
  EXPECT_FLOAT_EQ(text.PreferredHeight(), layout.Lines.size() * LineHeight());
  EXPECT_EQ(layout.Fragments[0].Text.front(), 'H');
  EXPECT_NE(layout.Fragments[1].Text.front(), ' ');  // the space at a wrap is dropped

  text.SetWrap(false);
  EXPECT_FLOAT_EQ(text.PreferredHeight(), LineHeight());
  EXPECT_EQ(text.Layout().Lines.size(), 1u);

  // A word longer than the width overflows on its own line rather than being cut.
  Text& narrow = MakeText("Supercalifragilistic words", {20, 100});
  EXPECT_EQ(narrow.Layout().Lines.size(), 2u);
  EXPECT_EQ(narrow.Layout().Fragments[0].Text, "Supercalifragilistic");
}

TEST_F(TextTest, MeasuresNothingAgainUntilTheContentOrFontChanges) {
  Text& text = MakeText("Hint: Tap to jump.", {120, 200});
  text.PreferredWidth();
  text.PreferredHeight();
  const auto measured = Measured();
  ASSERT_GT(measured, 0u);

  text.PreferredWidth();
  text.PreferredHeight();
  // Setting an equal text must not throw away the measured pieces, nor may a new colour or
  // alignment.
  text.SetText("Hint: Tap to jump.");
  text.SetColor({1, 0, 0, 1});
  text.SetAlignment(Alignment::MiddleCenter);
  RectTransform::Of(text.GetGameObject())->SetSize({300, 200});  // re-wraps measured pieces
  EXPECT_LT(text.PreferredHeight(), 3 * LineHeight());
  text.Layout();
  EXPECT_EQ(Measured(), measured);

  text.SetText("Hint: Tap twice.");
  text.PreferredWidth();
  const auto afterText = Measured();
  EXPECT_GT(afterText, measured);
  text.SetFontSize(40);
  text.PreferredWidth();
  EXPECT_GT(Measured(), afterText);
}

TEST_F(TextTest, AMissingFontIsEstimatedAndReportedOnce) {
  testing::LogCapture log;
  Fonts::Current().SetFontFile(FontStyle::Normal, "/nonexistent/NoSuchFont.ttf");
  Text& shorter = MakeText("Tap");
  Text& longer = MakeText("Tap to jump");
  EXPECT_GT(shorter.PreferredWidth(), 0);
  EXPECT_GT(longer.PreferredWidth(), shorter.PreferredWidth());
  EXPECT_GT(longer.PreferredHeight(), 0);
  EXPECT_TRUE(Fonts::Current().IsEstimating(FontStyle::Normal));
  // Both texts are measured without the font, yet the failure is logged a single time.
  EXPECT_EQ(log.AtLeast(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains("NoSuchFont.ttf"));
}

TEST_F(TextTest, LayoutPlacesLinesByAlignmentAndRunsSideBySide) {
  Text& text = MakeText("a<color=red>b</color>");
  text.SetColor({0, 0, 1, 1});
  const float h = LineHeight();
  text.SetAlignment(Alignment::MiddleCenter);
  const TextLayout& centred = text.Layout();
  ASSERT_EQ(centred.Fragments.size(), 2u);
  const TextFragment& a = centred.Fragments[0];
  const TextFragment& b = centred.Fragments[1];
  EXPECT_FLOAT_EQ(a.Position.x, (400 - centred.Width) / 2);
  // Position is the upper left corner of a fragment, with y growing upwards: a line centred in a
  // 200 high rect has its top at 100 + h / 2, and one resting on the bottom edge has it at h.
  EXPECT_FLOAT_EQ(a.Position.y, 100 + h / 2);
  EXPECT_FLOAT_EQ(b.Position.x, a.Position.x + a.Width);
  // A run without a colour tag takes the colour of the Text, while a tagged run keeps its own.
  EXPECT_EQ(text.FragmentColor(a), (Color{0, 0, 1, 1}));
  EXPECT_EQ(text.FragmentColor(b), (Color{1, 0, 0, 1}));

  text.SetAlignment(Alignment::LowerRight);
  const TextLayout& corner = text.Layout();
  EXPECT_FLOAT_EQ(corner.Fragments[0].Position.x, 400 - corner.Width);
  EXPECT_FLOAT_EQ(corner.Fragments[0].Position.y, h);
}

}  // namespace
}  // namespace hopscape
