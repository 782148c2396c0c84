#include "content/AnnouncerTemplates.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/AnnouncerText.h"

namespace hopscape::content {

namespace {

// Reference pixels. The longest streak word ("doge happy +12", about 890 wide) fits the area on
// one line, and still fits a 1920-wide screen at the strongest announcement's growth (x1.8).
constexpr Vector2 TEXT_AREA{1100, 160};
constexpr float FONT_SIZE = 96;
// A deep night blue, so the pale rainbow colours stay readable over the bright moon.
constexpr Color OUTLINE_COLOR{0.08f, 0.06f, 0.22f, 1};
constexpr float OUTLINE_WIDTH = 6;

void BuildAnnouncerText(GameObject& root) {
  auto& rect = root.ReplaceTransform<RectTransform>();
  rect.SetSizeDelta(TEXT_AREA);

  // Announcements fly over the stage; they must never catch a tap meant for a jump.
  auto& group = root.AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);

  GameObject& label = CreateUIObject("Text", &rect);
  auto& labelRect = *RectTransform::Of(label);
  labelRect.SetAnchors({0, 0}, {1, 1});
  labelRect.SetSizeDelta({0, 0});
  auto& text = label.AddComponent<Text>();
  text.SetFontSize(FONT_SIZE);
  text.SetFontStyle(FontStyle::Bold);
  text.SetAlignment(Alignment::MiddleCenter);
  text.SetWrap(false);
  text.SetRaycastTarget(false);

  auto& announcement = root.AddComponent<AnnouncerText>();
  announcement.Group = &group;
  announcement.Text = &text;
  announcement.Outline.Color = OUTLINE_COLOR;
  announcement.Outline.Width = OUTLINE_WIDTH;
}

}  // namespace

void RegisterAnnouncerTemplates() { Templates::Register(std::string(ANNOUNCER_TEXT_PATH), BuildAnnouncerText); }

}  // namespace hopscape::content
