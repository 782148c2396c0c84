/*
 * Builds the announcement text from its registered template on a test canvas, then checks its
 * wiring, its style and whether a long line still fits. Registration comes first, because the
 * lookup by path depends on it.
 */
#include "content/AnnouncerTemplates.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/AnnouncerText.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

using AnnouncerTemplatesTest = testing::UIStage;

TEST_F(AnnouncerTemplatesTest, TheAnnouncementTextIsABoldCentredLineThatNeverCatchesATap) {
  content::RegisterAnnouncerTemplates();
  const Template* resource = Templates::Find(content::ANNOUNCER_TEXT_PATH);
  ASSERT_NE(resource, nullptr);
  GameObject& copy = Templates::Instantiate(*resource, &CanvasRect());
  auto* announcement = copy.GetComponent<AnnouncerText>();
  ASSERT_NE(announcement, nullptr);
  ASSERT_NE(announcement->Rect, nullptr);
  // ASSERT rather than EXPECT, since the lines below dereference Group and Text.
  ASSERT_TRUE(announcement->Group);
  ASSERT_TRUE(announcement->Text);
  EXPECT_EQ(announcement->Group.Get(), copy.GetComponent<CanvasGroup>());
  // Tap blocking is checked twice, on the group here and on the text itself further down.
  EXPECT_FALSE(announcement->Group->BlocksRaycasts());
  EXPECT_GT(announcement->Outline.Width, 0.0f);

  Text& text = *announcement->Text;
  EXPECT_EQ(text.GetFontStyle(), FontStyle::Bold);
  EXPECT_EQ(text.GetAlignment(), Alignment::MiddleCenter);
  EXPECT_FALSE(text.RaycastTarget());

  // The longest streak word stays on one line inside the area, and fits the screen fully grown
  // at intensity 9, the strongest the streaks announce.
  constexpr float strongestGrowth = (9 - 1) * 0.1f + 1;
  // The growth works out to 8 * 0.1 + 1 = 1.8, so the unscaled line may take at most 1/1.8, about
  // 55%, of the reference width.
  text.SetText("doge happy +12");
  EXPECT_EQ(text.Layout().Lines.size(), 1u);
  EXPECT_LE(text.PreferredWidth(), announcement->Rect->Size().x);
  EXPECT_LE(text.PreferredWidth() * strongestGrowth, Canvas::DEFAULT_REFERENCE_RESOLUTION.x);
}

}  // namespace
}  // namespace hopscape
