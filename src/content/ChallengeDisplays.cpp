/*
 * Builds the daily challenge displays as UI objects and hands their parts to the components that
 * drive them. The footers share one skeleton: a plate with a caption and a masked window, and in
 * that window a strip that grows with its content. Each footer builder puts its own component on
 * the skeleton's root and points it at the parts it works with. The pause list is built apart, as
 * a column of challenge rows on its own canvas. Texts that depend on the day's challenges are
 * created empty here, ready for those components.
 */
#include "content/ChallengeDisplays.h"

#include <string>

#include "content/DialogParts.h"
#include "content/ProgressBarParts.h"
#include "core/ResourceCache.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/ChallengeItem.h"
#include "ui/DailyChallengeMarquee.h"
#include "ui/DailyChallengePauseMenu.h"
#include "ui/DailyChallengePopup.h"
#include "ui/DailyChallengesDisplay.h"
#include "ui/MarqueeItem.h"
#include "ui/SimpleProgressBar.h"

namespace hopscape::content {

namespace {

constexpr Vector2 FOOTER_SIZE{1100, 110};
constexpr float FOOTER_TEXT_SIZE = 38;
constexpr Vector2 LIST_SIZE{480, 720};
constexpr float LIST_TEXT_SIZE = 28;
constexpr float CHECK_SIZE = 44;
/// The pause menu's canvas sits at 90.
constexpr int PAUSE_LIST_SORTING_ORDER = 91;

// Takes the bare picture name and adds the folder, so "ChallengeCheck" is looked up as
// "Sprites/UI/ChallengeCheck". DialogParts passes whole paths to LoadLook instead, so the two
// kinds of name can't be swapped.
SpriteHandle UiSprite(const char* name) { return Svc::Get<ResourceCache>().GetResource<Sprite>(std::string("Sprites/UI/") + name); }

// Both anchors are the same point, so the size delta is the object's real size and `position` is
// the offset of its pivot from that point. The object must already have a RectTransform, as those
// made by CreateUIObject do.
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position = {}) {
  auto& rect = *RectTransform::Of(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// Fills the parent, less the insets: left and bottom in `insetMin`, right and top in `insetMax`.
// Both are given as positive distances inwards; the upper corner's offset has to be negative to
// move inwards, hence the minus sign.
void Stretch(GameObject& object, Vector2 insetMin = {}, Vector2 insetMax = {}) {
  auto& rect = *RectTransform::Of(object);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin(insetMin);
  rect.SetOffsetMax(-insetMax);
}

// AddBody centres its text, so the alignment is set again afterwards: wrapped text reads from the
// left, a single line stays centred.
Text& AddLine(GameObject& parent, std::string name, std::string_view content, const Color& color, float size, bool wrap) {
  Text& text = AddBody(parent, std::move(name), content, color, size);
  text.SetWrap(wrap);
  text.SetAlignment(wrap ? Alignment::MiddleLeft : Alignment::MiddleCenter);
  return text;
}

Image& AddCheck(GameObject& parent, const std::string& name) {
  GameObject& object = CreateUIObject(name, RectTransform::Of(parent));
  RectTransform::Of(object)->SetSizeDelta({CHECK_SIZE, CHECK_SIZE});
  // The layout groups these icons sit in go by preferred size, so the size is given here as well
  // as on the rect; it also counts towards the width of a strip that fits its content.
  auto& size = object.AddComponent<LayoutElement>();
  size.SetPreferredWidth(CHECK_SIZE);
  size.SetPreferredHeight(CHECK_SIZE);
  auto& image = object.AddComponent<Image>();
  image.SetSprite(UiSprite("ChallengeCheck"));
  image.SetRaycastTarget(false);
  return image;
}

/// The footer's plate at the bottom edge, its caption at the left, and a window for its text.
struct Footer {
  // The display component goes on Root, and the marquee and the pop-up are given Panel, so the
  // visible part can be switched off while the component's own object stays active.
  GameObject* Root = nullptr;
  GameObject* Panel = nullptr;
  GameObject* Window = nullptr;
};
Footer AddFooter(RectTransform& canvas, const std::string& name, std::string_view caption) {
  Footer footer;
  footer.Root = &CreateUIObject(name, &canvas);
  Place(*footer.Root, {0.5f, 0}, {0.5f, 0}, FOOTER_SIZE);
  footer.Panel = &CreateUIObject("Panel", RectTransform::Of(*footer.Root));
  Stretch(*footer.Panel);
  footer.Panel->AddComponent<Image>().SetSprite(UiSprite("ChallengeFooter"));
  Text& label = AddLine(*footer.Panel, "Caption", caption, DialogLook::TITLE, 28, false);
  Place(label.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {290, 60}, {36, -4});
  GameObject& window = CreateUIObject("Window", RectTransform::Of(*footer.Panel));
  // The window is 1100 - 350 - 44 = 706 wide and 110 - 22 - 30 = 58 high. It starts 24 right of
  // the caption, which ends at 36 + 290 = 326. Its middle is at 22 + 29 = 51, 4 below the panel's
  // middle at 55, which is why the caption is placed at -4. Change these numbers together.
  Stretch(window, {350, 22}, {44, 30});
  window.AddComponent<RectMask2D>();
  footer.Window = &window;
  return footer;
}

/// A strip in `window` as wide as what it holds, from the window's left edge.
GameObject& AddStrip(GameObject& window) {
  GameObject& strip = CreateUIObject("Content", RectTransform::Of(window));
  auto& rect = *RectTransform::Of(strip);
  // Anchored to the window's left edge over its full height, with no width of its own: the fitter
  // below sets the width from the content. With the pivot on the left, the strip grows to the
  // right only, past the window's edge if need be, where the mask cuts it off.
  rect.SetAnchors({0, 0}, {0, 1});
  rect.SetPivot({0, 0.5f});
  rect.SetSizeDelta({0, 0});
  auto& line = strip.AddComponent<HorizontalLayoutGroup>();
  line.SetSpacing(16);
  line.SetChildAlignment(Alignment::MiddleLeft);
  line.SetChildForceExpandWidth(false);
  line.SetChildForceExpandHeight(false);
  strip.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  return strip;
}

void BuildMarquee(RectTransform& canvas) {
  const Footer footer = AddFooter(canvas, "DailyChallengeMarquee", "Today's challenge");
  auto& marquee = footer.Root->AddComponent<DailyChallengeMarquee>();
  marquee.Panel = footer.Panel;
  marquee.Mask = footer.Window;
  GameObject& strip = AddStrip(*footer.Window);
  marquee.Content = &strip;
  // The item sits on the strip itself, so Content and MarqueeItem refer to the same object.
  auto& item = strip.AddComponent<MarqueeItem>();
  item.Icon = &AddCheck(strip, "Icon");
  item.Text = &AddLine(strip, "Text", "", DialogLook::BODY, FOOTER_TEXT_SIZE, false);
  marquee.MarqueeItem = &item;
}

void BuildPopup(RectTransform& canvas) {
  const Footer footer = AddFooter(canvas, "DailyChallengePopup", "Challenge complete!");
  auto& popup = footer.Root->AddComponent<DailyChallengePopup>();
  popup.Panel = footer.Panel;
  GameObject& strip = AddStrip(*footer.Window);
  Image& check = AddCheck(strip, "Icon");
  check.SetColor({0.55f, 1.0f, 0.47f, 1});
  popup.MessageText = &AddLine(strip, "Message", "", DialogLook::BODY, FOOTER_TEXT_SIZE, false);
}

// One challenge: its title above a line with the progress bar and the check mark. The title and
// the bar are given their widths here, because the column doesn't stretch its children.
ChallengeItem& AddRow(GameObject& list, const std::string& name) {
  GameObject& row = CreateUIObject(name, RectTransform::Of(list));
  auto& column = row.AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(8);
  column.SetChildAlignment(Alignment::UpperLeft);
  column.SetChildForceExpandHeight(false);
  column.SetChildForceExpandWidth(false);
  auto& item = row.AddComponent<ChallengeItem>();
  item.VerticalGroup = &column;
  item.Title = &AddLine(row, "Title", "", DialogLook::BODY, LIST_TEXT_SIZE, true);
  item.Title->GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(LIST_SIZE.x - 96);
  GameObject& progress = AddButtonRow(row);
  progress.SetName("Progress");
  item.ProgressBar = &AddProgressBar(progress, "Bar", LIST_SIZE.x - 160, 22, BarLook::CHALLENGE_FILL);
  item.CheckIcon = &AddCheck(progress, "Check");
  item.CheckIcon->SetColor({0.55f, 1.0f, 0.47f, 1});
  // A new row counts as not completed, so the check starts hidden.
  item.CheckIcon->GetGameObject().SetActive(false);
  return item;
}

DailyChallengePauseMenu& BuildPauseList() {
  // Its own canvas, just above the pause menu's (whose backdrop dims the stage), so the list
  // beside the menu is not dimmed with the stage; dialogs still open above both.
  GameObject& holder = CreateUIObject("DailyChallengePauseMenu");
  holder.AddComponent<Canvas>().SetSortingOrder(PAUSE_LIST_SORTING_ORDER);
  auto& menu = holder.AddComponent<DailyChallengePauseMenu>();
  GameObject& list = CreateUIObject("List", RectTransform::Of(holder));
  // Pinned by its right edge to the middle of the screen's right side: x = 0 would lie flush with
  // that edge. It starts at the menu component's own hidden position, so the two agree on where
  // the slide begins.
  Place(list, {1, 0.5f}, {1, 0.5f}, LIST_SIZE, {DailyChallengePauseMenu::HIDDEN_X, 0});
  list.AddComponent<Image>().SetSprite(UiSprite("ChallengeList"));
  auto& column = list.AddComponent<VerticalLayoutGroup>();
  column.SetPadding({48, 36, 44, 40});
  column.SetSpacing(26);
  column.SetChildAlignment(Alignment::UpperLeft);
  column.SetChildForceExpandHeight(false);
  column.SetChildForceExpandWidth(false);
  AddLine(list, "Title", "Today's challenges", DialogLook::TITLE, 36, false).SetFontStyle(FontStyle::Bold);
  for (int i = 1; i <= 3; ++i) menu.ChallengeItems.push_back(&AddRow(list, "Challenge" + std::to_string(i)));
  menu.ChallengeItemBonus = &AddRow(list, "Bonus");
  menu.ChallengeItemBonus->Title->SetColor(DialogLook::TITLE);
  menu.UI = &list;
  // Only the list is switched off. The menu component is on the holder, which stays active and can
  // bring the list back.
  list.SetActive(false);
  return menu;
}

}  // namespace

DailyChallengesDisplay& BuildOlderChallengeFooter(RectTransform& canvas) {
  const Footer footer = AddFooter(canvas, "DailyChallengesDisplay", "Daily challenges");
  auto& display = footer.Root->AddComponent<DailyChallengesDisplay>();
  display.MarqueeMask = footer.Window;
  GameObject& strip = AddStrip(*footer.Window);
  display.MarqueeContent = &strip;
  AddLine(strip, "Text", "Three new challenges every day: pause the game to see today's and how far you are with each.",
          DialogLook::BODY, FOOTER_TEXT_SIZE, false);
  return display;
}

DailyChallengePauseMenu& BuildChallengeDisplays(RectTransform& canvas) {
  // Switched off from its root after it is built, so its component is inactive too, unlike in a
  // direct call of BuildOlderChallengeFooter.
  BuildOlderChallengeFooter(canvas).GetGameObject().SetActive(false);
  BuildMarquee(canvas);
  BuildPopup(canvas);
  return BuildPauseList();
}

}  // namespace hopscape::content
