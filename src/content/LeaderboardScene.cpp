/*
 * Builds the leaderboard screen in code and registers it by name, together with the template its
 * score rows are made from. The scene builder creates the controller first, then the buttons, the
 * board, the loading view and the error view, and hands the controller references to the parts it
 * works with. The row builder does the same for one line's texts and icons. Header and rows share
 * the column offsets, so a column moved in one moves in the other.
 */
#include "content/LeaderboardScene.h"

#include <string>

#include "content/MenuWidgets.h"
#include "content/ScreenParts.h"
#include "core/ResourceCache.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/DareAvatar.h"
#include "ui/DisplayWhenSocialPlatformActive.h"
#include "ui/DynamicText.h"
#include "ui/EndlessScroll.h"
#include "ui/FixedRowList.h"
#include "ui/KeyShortcuts.h"
#include "ui/LeaderboardController.h"
#include "ui/SceneNames.h"
#include "ui/ScoreLine.h"

namespace hopscape::content {

namespace {

using namespace ScreenLook;

// Where the columns start, from the row's left edge (rank, goat, device, name) and its right
// edge (score, date); the header row uses the same.
constexpr float RANK_X = 20, AVATAR_X = 150, DEVICE_X = 250, NAME_X = 310;
// Distances inward from the right edge, so they are negated where they are used as positions.
constexpr float SCORE_RIGHT = 36, DATE_RIGHT = 250;

// Builds an empty row: the texts start blank and the ScoreLine component receives a pointer to
// each part that changes from score to score. The rect transform has to replace the plain one
// first, because everything below is parented to it.
void BuildScoreLine(GameObject& root) {
  root.ReplaceTransform<RectTransform>();
  RectTransform& rect = *RectTransform::Of(root);
  rect.SetSizeDelta({0, SCORE_LINE_HEIGHT});
  auto& line = root.AddComponent<ScoreLine>();
  // Added before the other children so that it lies behind them. It is 10 shorter than the row, 86
  // of 96, which leaves a gap between neighbouring rows.
  GameObject& back = AddFill(rect, "Back");
  RectTransform::Of(back)->SetSizeDelta({0, -10});
  Image& shade = back.AddComponent<Image>();
  shade.SetColor(ROW);
  // Decoration must not catch the pointer, or it would take hits meant for the scroll view behind
  // the rows.
  shade.SetRaycastTarget(false);

  Text& rank = AddText(rect, "Rank", "", 40, GOLD, Alignment::MiddleCenter, FontStyle::Bold);
  rank.SetWrap(false);
  Place(rank.GetGameObject(), {0, 0.5f}, {RANK_X, 0}, {120, 70});
  line.RankText = &rank;
  line.Avatar = &AddAvatar(rect, {0, 0.5f}, {AVATAR_X, 0}, 76);
  // A fixed slot with the icon centred inside it, so the icon has its own margin and the name
  // column starts at the same place on each row.
  GameObject& slot = AddElement(rect, "DeviceSlot", {0, 0.5f}, {DEVICE_X, 0}, {40, 60});
  Image& icon = AddElement(*RectTransform::Of(slot), "DeviceIcon", {0.5f, 0.5f}, {0, 0}, {34, 50}).AddComponent<Image>();
  icon.SetRaycastTarget(false);
  line.DeviceIcon = &icon;
  Text& name = AddText(rect, "Name", "", BODY_SIZE, TEXT, Alignment::MiddleLeft, FontStyle::Bold);
  // Player names are shown as typed: with rich text off, markup characters in a name are not read
  // as formatting.
  name.SetRichText(false);
  name.SetWrap(false);
  Place(name.GetGameObject(), {0, 0.5f}, {NAME_X, 0}, {660, 70});
  line.UsernameText = &name;
  Text& date = AddText(rect, "Date", "", SMALL_SIZE, DIM, Alignment::MiddleRight);
  date.SetWrap(false);
  Place(date.GetGameObject(), {1, 0.5f}, {-DATE_RIGHT, 0}, {200, 70});
  line.TimestampText = &date;
  Text& score = AddText(rect, "Score", "", 44, GOLD, Alignment::MiddleRight, FontStyle::Bold);
  score.SetWrap(false);
  Place(score.GetGameObject(), {1, 0.5f}, {-SCORE_RIGHT, 0}, {180, 70});
  line.ScoreText = &score;
}

// Lays the column titles across the top of the panel, using the same offsets as the rows. Avatar
// and device have no title.
void AddHeader(RectTransform& panel) {
  GameObject& header = AddElement(panel, "Header", {0.5f, 1}, {0, -24}, {0, 50});
  RectTransform& rect = *RectTransform::Of(header);
  // Stretches the header between the panel's side edges. The size delta is then relative to the
  // panel: 1560 - 48 = 1512 wide, matching the scroll view, which is inset by 24 on both sides.
  // Change one inset and the titles drift off their columns.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetSizeDelta({-48, 50});
  auto column = [&](const char* name, const char* text, Vector2 anchor, float x, float width, Alignment align) {
    Text& label = AddText(rect, name, text, 28, DIM, align, FontStyle::Bold);
    label.SetWrap(false);
    Place(label.GetGameObject(), anchor, {x, 0}, {width, 50});
  };
  column("Rank", "RANK", {0, 0.5f}, RANK_X, 120, Alignment::MiddleCenter);
  column("Player", "PLAYER", {0, 0.5f}, NAME_X, 400, Alignment::MiddleLeft);
  column("Date", "DATE", {1, 0.5f}, -DATE_RIGHT, 200, Alignment::MiddleRight);
  column("Score", "SECONDS", {1, 0.5f}, -SCORE_RIGHT, 180, Alignment::MiddleRight);
}

// Creates the objects and links them. The controller exists before the widgets because their click
// handlers bind to it, and its remaining fields are filled as each part is made.
void BuildLeaderboard(Scene&) {
  RectTransform& canvas = BuildScreenCanvas();
  auto& controller = GameObject::Create("LeaderboardController").AddComponent<LeaderboardController>();
  // Looks the row up by name, so the template must already be registered when the scene is built.
  controller.ScorePrefab = Templates::Find(SCORE_LINE_TEMPLATE);
  controller.DeviceIconAndroid = Svc::Get<ResourceCache>().GetResource<Sprite>("Sprites/UI/DeviceIconAndroid");
  controller.DeviceIconApple = Svc::Get<ResourceCache>().GetResource<Sprite>("Sprites/UI/DeviceIconApple");

  Button& back = AddScreenButton(canvas, "BackButton", "Menu", ScreenButtonStyle::Flat, {0, 1}, {40, -40}, {240, 100});
  OnClick(back, controller, &LeaderboardController::BackToMainMenu);
  OnClick(AddScreenButton(canvas, "StatsButton", "My stats", ScreenButtonStyle::Flat, {1, 1}, {-40, -40}, {280, 100}),
          controller, &LeaderboardController::LoadStatsScene);
  Button& native =
      AddScreenButton(canvas, "NativeButton", "All boards", ScreenButtonStyle::Flat, {1, 1}, {-340, -40}, {280, 100});
  OnClick(native, controller, &LeaderboardController::ShowNativeLeaderboard);
  native.GetGameObject().AddComponent<DisplayWhenSocialPlatformActive>();

  Text& title = AddTitleText(canvas, "Title", "Leaderboard", 80);
  Place(title.GetGameObject(), {0.5f, 1}, {0, -36}, {1100, 110});
  // The controller is given this component, not the Text, since it carries the title's template
  // with the season name placeholder.
  auto& titleTemplate = title.GetGameObject().AddComponent<DynamicText>();
  titleTemplate.TemplateText = "{season_name} leaderboard";
  controller.LeaderboardTitle = &titleTemplate;

  // Parent of the personal score and the panel, so both are shown or hidden with one switch.
  RectTransform& board = *RectTransform::Of(AddFill(canvas, "LeaderboardPanel"));
  Text& mine = AddText(board, "PersonalScore", "", 48, TEXT, Alignment::MiddleCenter, FontStyle::Bold);
  mine.SetWrap(false);
  Place(mine.GetGameObject(), {0.5f, 1}, {0, -150}, {1100, 70});
  controller.PersonalScore = &mine;
  Image& panel = AddPanel(board, "Panel", {0.5f, 0}, {0, 36}, {1560, 820});
  RectTransform& panelRect = *RectTransform::Of(panel.GetGameObject());
  AddHeader(panelRect);

  GameObject& view = AddFill(panelRect, "ScrollView");
  RectTransform& viewRect = *RectTransform::Of(view);
  // Leaves 24 at the left, bottom and right and 80 at the top, where the header sits. Of the
  // panel's 820 that leaves 716, about seven and a half rows of 96.
  viewRect.SetOffsetMin({24, 24});
  viewRect.SetOffsetMax({-24, -80});
  // An invisible graphic over the view (never drawn, still hit), so the wheel and drags anywhere
  // on it reach the scroll view.
  view.AddComponent<Image>().SetColor({0, 0, 0, 0});
  // Clips the rows to the view, so scrolled lines don't run over the header.
  view.AddComponent<RectMask2D>();
  auto& scroll = view.AddComponent<ScrollRect>();
  // Scaled to the row height, so scrolling by wheel keeps pace if the rows are resized.
  scroll.SetScrollSensitivity(SCORE_LINE_HEIGHT);
  GameObject& content = CreateUIObject("Content", &viewRect);
  RectTransform& contentRect = *RectTransform::Of(content);
  // Pinned to the top edge with the pivot there too: when the content grows taller it extends
  // downwards and the first row stays put. It starts with no height of its own.
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 0});
  scroll.SetContent(&contentRect);

  // One object with three users: the row list's footer, the endless scroll's loading indicator and
  // the controller's. Its zero width does no harm, as its children hang from its centre.
  GameObject& loadingRow = AddElement(contentRect, "LoadingMore", {0.5f, 1}, {0, 0}, {0, SCORE_LINE_HEIGHT});
  RectTransform& loadingRect = *RectTransform::Of(loadingRow);
  Image& spinner = AddPicture(loadingRect, "LoadingIcon", "Sprites/Pickups/Gem", {0.5f, 0.5f}, {-300, 0}, {56, 56});
  Text& loadingText = AddText(loadingRect, "LoadingText", "Loading leaderboard...", BODY_SIZE, DIM);
  loadingText.SetWrap(false);
  Place(loadingText.GetGameObject(), {0.5f, 0.5f}, {0, 0}, {560, 70});

  // Viewport here is the masked view and Content the part that moves inside it.
  auto& rows = view.AddComponent<FixedRowList>();
  rows.Content = &content;
  rows.Viewport = &view;
  rows.RowHeight = SCORE_LINE_HEIGHT;
  rows.Footer = &loadingRow;
  // Controller and endless scroll point at each other, so both must exist before this wiring.
  auto& endless = view.AddComponent<EndlessScroll>();
  endless.Controller = &controller;
  endless.ScrollRect = &scroll;
  endless.LoadingMoreGob = &loadingRow;
  endless.LoadingIcon = &spinner.GetGameObject();
  endless.LoadingText = &loadingText;
  controller.EndlessScroll = &endless;
  // Despite the name, this is the scrolled content, not the masked view.
  controller.ScoreViewport = &content;
  controller.Rows = &rows;
  controller.LoadingMoreGob = &loadingRow;
  controller.LeaderboardPanel = &board.GetGameObject();

  RectTransform& loading = *RectTransform::Of(AddFill(canvas, "LoadingPanel"));
  Text& wait = AddText(loading, "Text", "Loading leaderboard...", HEADING_SIZE, DIM);
  Place(wait.GetGameObject(), {0.5f, 0.5f}, {0, 0}, {1200, 80});
  controller.LoadingPanel = &loading.GetGameObject();
  RectTransform& error = *RectTransform::Of(AddFill(canvas, "ErrorPanel"));
  Text& sorry = AddText(error, "Text", "The leaderboard could not be loaded.", HEADING_SIZE, DIM);
  Place(sorry.GetGameObject(), {0.5f, 0.5f}, {0, 80}, {1400, 80});
  OnClick(AddScreenButton(error, "RetryButton", "Retry", ScreenButtonStyle::Flat, {0.5f, 0.5f}, {0, -60}, {300, 100}),
          controller, &LeaderboardController::Reload);
  controller.ErrorPanel = &error.GetGameObject();
  // The scene opens on the loading panel alone; board and error stay hidden until switched on.
  error.GetGameObject().SetActive(false);
  board.GetGameObject().SetActive(false);
  // The buttons stay over the panels.
  for (Button* button : {&back, &native}) button->GetGameObject().GetTransform().SetAsLastSibling();
  // Found by name because no reference was kept, so the string must match the one given when the
  // button was added.
  canvas.GetGameObject().GetTransform().Find("StatsButton")->SetAsLastSibling();

  // Shares the on-screen Menu button, so the shortcut and a click lead to the same handler.
  canvas.GetGameObject().AddComponent<KeyShortcuts>().BackButton = &back;
}

}  // namespace

// Only stores the two builders under their names; nothing is created until the scene or a row is
// asked for.
void RegisterLeaderboardScene() {
  Templates::Register(std::string(SCORE_LINE_TEMPLATE), BuildScoreLine);
  SceneManager::Register(std::string(SceneNames::LEADERBOARD), BuildLeaderboard);
}

}  // namespace hopscape::content
