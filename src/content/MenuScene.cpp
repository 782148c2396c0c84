/*
 * Builds the main menu in one pass when its scene loads: a canvas carrying the MenuController,
 * then the profile card, the coin ticker, the high scores and the buttons. Each section puts its
 * controller component on the section's object and hands it pointers to the widgets it will
 * update, so the code here sets up the starting look and the later changes belong to those
 * components. Sections that load data begin in their loading state. Some parts depend on a setting
 * or on another scene's panel and are left out when that is absent, a choice made once per build.
 */
#include "content/MenuScene.h"

#include <string>

#include "backend/CoinPrice.h"
#include "content/MenuWidgets.h"
#include "content/ScreenParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Badge.h"
#include "ui/BadgeHandler.h"
#include "ui/DareAvatar.h"
#include "ui/DogePrice.h"
#include "ui/DynamicText.h"
#include "ui/HighScoreCard.h"
#include "ui/HighscoresDisplayController.h"
#include "ui/KeyShortcuts.h"
#include "ui/MenuController.h"
#include "ui/MenuProfileView.h"
#include "ui/SceneNames.h"
#include "ui/SimpleProgressBar.h"
#include "ui/UnopenedCrateBadge.h"

namespace hopscape::content {

namespace {

using namespace ScreenLook;

/// The settings key of the address the menu's news button leads to; no button without it.
constexpr const char* NEWS_URL_KEY = "NewsUrl";

// The view sits on the outer object and the visible card is its child, so the card can be switched
// off without stopping the component that has to switch it on again.
void BuildProfile(RectTransform& canvas) {
  // The view stays active to wait for the profile; its card shows once it has loaded.
  GameObject& root = AddElement(canvas, "Profile", {0, 1}, {40, -40}, {500, 170});
  auto& view = root.AddComponent<MenuProfileView>();
  Image& panel = AddPanel(*RectTransform::Of(root), "Card", {0.5f, 0.5f}, {0, 0}, {500, 170});
  panel.SetRaycastTarget(false);
  RectTransform& rect = *RectTransform::Of(panel.GetGameObject());
  view.Panel = &panel.GetGameObject();
  view.Avatar = &AddAvatar(rect, {0, 0.5f}, {24, 0}, 120);
  Text& name = AddText(rect, "Name", "", 40, TEXT, Alignment::MiddleLeft, FontStyle::Bold);
  // The name is data and not our own text: without rich text, markup characters in it show as
  // typed, and without wrapping a long name cannot push into the level line below.
  name.SetRichText(false);
  name.SetWrap(false);
  Place(name.GetGameObject(), {0, 1}, {164, -22}, {320, 56});
  view.Name = &name;
  Text& level = AddText(rect, "Level", "Level 1", SMALL_SIZE, GOLD, Alignment::MiddleLeft, FontStyle::Bold);
  Place(level.GetGameObject(), {0, 1}, {164, -76}, {320, 40});
  view.Level = &level;
  GameObject& bar = AddElement(rect, "XpBar", {0, 0}, {164, 30}, {300, 26});
  bar.AddComponent<Image>().SetColor({0.05f, 0.04f, 0.14f, 1});
  Image& fill = AddFill(*RectTransform::Of(bar), "Fill").AddComponent<Image>();
  fill.SetColor({0.45f, 0.85f, 0.40f, 1});
  // A filled image is drawn up to its fill amount, so progress changes one number and not the
  // bar's size. It starts at 0, which leaves the bar empty until experience is known.
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  fill.SetFillAmount(0);
  auto& progress = bar.AddComponent<SimpleProgressBar>();
  progress.Fill = &fill;
  view.XpBar = &progress;
}

// Three overlaid panels (loading, failed, price) share one card, and the DogePrice component gets
// a pointer to each so that it can swap them.
void BuildCoinTicker(RectTransform& canvas) {
  // Without a configured address neither the card nor the DogePrice component is created, so
  // nothing on this screen waits for a quote.
  if (Settings::Store().GetString(CoinPrice::URL_KEY).empty()) return;
  Image& panel = AddPanel(canvas, "CoinPrice", {1, 0}, {-40, 210}, {420, 130});
  panel.SetRaycastTarget(false);
  RectTransform& rect = *RectTransform::Of(panel.GetGameObject());
  auto& ticker = panel.GetGameObject().AddComponent<DogePrice>();
  auto addPanel = [&](std::string name) -> RectTransform& { return *RectTransform::Of(AddFill(rect, std::move(name))); };
  RectTransform& loading = addPanel("Loading");
  Text& loadingText = AddText(loading, "Text", "Fetching the coin price...", SMALL_SIZE, DIM);
  // Anchors on opposite corners make the size delta relative to the parent: -30 means 30 units
  // narrower, so a 420-wide parent leaves 390 for the text, the same width the price line gets
  // below.
  RectTransform::Of(loadingText.GetGameObject())->SetAnchors({0, 0}, {1, 1});
  RectTransform::Of(loadingText.GetGameObject())->SetSizeDelta({-30, 0});
  RectTransform& failed = addPanel("Failed");
  Text& failText = AddText(failed, "Text", "No coin price right now", SMALL_SIZE, DIM);
  RectTransform::Of(failText.GetGameObject())->SetAnchors({0, 0}, {1, 1});
  RectTransform::Of(failText.GetGameObject())->SetSizeDelta({-30, 0});
  RectTransform& price = addPanel("Price");
  Text& priceText = AddText(price, "PriceText", "", 44, GOLD, Alignment::MiddleCenter, FontStyle::Bold);
  Place(priceText.GetGameObject(), {0.5f, 1}, {0, -14}, {390, 60});
  // The ticker is given the DynamicText and not the Text beside it, so the wording stays in the
  // template here and the ticker has to supply values under these placeholder names. Renaming a
  // placeholder means changing both sides.
  auto& priceTemplate = priceText.GetGameObject().AddComponent<DynamicText>();
  priceTemplate.TemplateText = "1 coin = {prefix}{price}{suffix}";
  Text& dateText = AddText(price, "DateText", "", 26, DIM);
  Place(dateText.GetGameObject(), {0.5f, 0}, {0, 14}, {390, 40});
  auto& dateTemplate = dateText.GetGameObject().AddComponent<DynamicText>();
  dateTemplate.TemplateText = "quoted at {time}";
  ticker.LoadingPanel = &loading.GetGameObject();
  ticker.FailPanel = &failed.GetGameObject();
  ticker.PricePanel = &price.GetGameObject();
  ticker.PriceText = &priceTemplate;
  ticker.DateText = &dateTemplate;
  // Loading is the one panel left visible, which matches the state before the first answer
  // arrives.
  failed.GetGameObject().SetActive(false);
  price.GetGameObject().SetActive(false);
}

// Follows the ticker's pattern with loading, error and score panels stacked in one area, under a
// HighscoresDisplayController that holds all three. The two cards inside the score panel are built
// up front and filled later.
void BuildHighScores(RectTransform& canvas) {
  GameObject& root = AddElement(canvas, "HighScores", {0.5f, 0.5f}, {0, 20}, {1240, 400});
  RectTransform& rect = *RectTransform::Of(root);
  auto& display = root.AddComponent<HighscoresDisplayController>();
  RectTransform& loading = *RectTransform::Of(AddFill(rect, "Loading"));
  Text& loadingText = AddText(loading, "Text", "Looking for the best goats...", HEADING_SIZE, DIM);
  Place(loadingText.GetGameObject(), {0.5f, 0.5f}, {0, 0}, {1200, 80});
  RectTransform& error = *RectTransform::Of(AddFill(rect, "Error"));
  Text& errorText = AddText(error, "Text", "The high scores could not be loaded.", HEADING_SIZE, DIM);
  Place(errorText.GetGameObject(), {0.5f, 0.5f}, {0, 70}, {1200, 80});
  // Retry lives inside the error panel, so it appears and disappears with the message and needs no
  // switching of its own.
  OnClick(AddScreenButton(error, "RetryButton", "Retry", ScreenButtonStyle::Flat, {0.5f, 0.5f}, {0, -60}, {300, 100}),
          display, &HighscoresDisplayController::Reload);
  RectTransform& scores = *RectTransform::Of(AddFill(rect, "Scores"));
  // AddHighScoreCard writes the heading's Text here through its optional out parameter. The
  // pointer is null until that call returns, so the season template has to be attached after it.
  Text* seasonHeading = nullptr;
  display.SeasonHighScoreCard = &AddHighScoreCard(scores, "SeasonCard", "", {0, 0.5f}, {20, 0}, &seasonHeading);
  auto& seasonText = seasonHeading->GetGameObject().AddComponent<DynamicText>();
  // The season card passes an empty heading because its title comes from this template; the daily
  // card's heading is fixed and needs no DynamicText.
  seasonText.TemplateText = "{SeasonTitle} champion";
  display.SeasonText = &seasonText;
  display.DailyHighScoreCard = &AddHighScoreCard(scores, "DailyCard", "Today's best", {1, 0.5f}, {-20, 0});
  display.LoadingPanel = &loading.GetGameObject();
  display.ErrorPanel = &error.GetGameObject();
  display.ScorePanel = &scores.GetGameObject();
  error.GetGameObject().SetActive(false);
  scores.GetGameObject().SetActive(false);
}

// The controller is created right after the canvas because the button bindings below refer to it.
void BuildMenu(Scene&) {
  RectTransform& canvas = BuildScreenCanvas();
  auto& menu = canvas.GetGameObject().AddComponent<MenuController>();
  // The goat waits on the moon for the player.
  AddPicture(canvas, "Goat", "Sprites/Goat/Run1", {0, 0}, {80, 230}, {250, 250});
  Text& title = AddTitleText(canvas, "Title", "HOPSCAPE", 124);
  Place(title.GetGameObject(), {0.5f, 1}, {0, -44}, {760, 170});
  BuildProfile(canvas);
  BuildCoinTicker(canvas);
  BuildHighScores(canvas);

  Button& play = AddScreenButton(canvas, "PlayButton", "PLAY", ScreenButtonStyle::Main, {0.5f, 0}, {0, 60}, {500, 150});
  OnClick(play, menu, &MenuController::PlayNow);
  OnClick(AddScreenButton(canvas, "LeaderboardButton", "Leaderboard", ScreenButtonStyle::Flat, {0.5f, 0}, {-520, 84},
                          {380, 106}),
          menu, &MenuController::ViewLeaderboard);
  Button& shop = AddScreenButton(canvas, "ShopButton", "Shop", ScreenButtonStyle::Flat, {0.5f, 0}, {520, 84}, {380, 106});
  OnClick(shop, menu, &MenuController::ViewShop);
  // The badge bubble belongs to the shop button, and the component that counts unopened crates
  // sits on the same object, so both go away with the button.
  shop.GetGameObject().AddComponent<UnopenedCrateBadge>().Badge = &AddBadge(*RectTransform::Of(shop.GetGameObject()));

  // Read once while the menu is built: a setting that arrives later has no effect until the scene
  // is built again.
  if (const std::string news = Settings::Store().GetString(NEWS_URL_KEY); !news.empty()) {
    Button& link = AddScreenButton(canvas, "NewsButton", "News", ScreenButtonStyle::Flat, {0, 1}, {40, -240}, {240, 96});
    auto& handler = link.GetGameObject().AddComponent<BadgeHandler>();
    handler.Key = "News";
    // Both addresses get the same setting, so the button leads to the same page whether or not the
    // badge is showing.
    handler.BadgeUrl = news;
    handler.NoBadgeUrl = news;
    handler.Badge = &AddBadge(*RectTransform::Of(link.GetGameObject()));
    OnClick(link, handler, &BadgeHandler::GotoUrl);
  }

  auto& keys = canvas.GetGameObject().AddComponent<KeyShortcuts>();
  // The submit key is tied to the Button and not to the controller method, so the key and the
  // click share one binding.
  keys.SubmitButton = &play;
  // The settings panel is the pause menu of the persistent scene, shown over the menu: its button
  // and the Escape key are there when it is.
  if (Component* panel = MenuController::FindSettingsPanel()) {
    // The lookup gives null when there is no such panel, and then the settings button, the
    // controller's field and the back key are skipped together. Setting one without the others
    // would leave a control with nothing to open.
    menu.SettingsPanel = panel;
    Button& settings =
        AddScreenButton(canvas, "SettingsButton", "Settings", ScreenButtonStyle::Flat, {1, 1}, {-40, -40}, {260, 100});
    OnClick(settings, menu, &MenuController::ViewPauseMenu);
    keys.BackButton = &settings;
  }
}

}  // namespace

void RegisterMenuScene() { SceneManager::Register(std::string(SceneNames::MENU), BuildMenu); }

}  // namespace hopscape::content
