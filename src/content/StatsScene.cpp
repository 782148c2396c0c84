/*
 * Lays out the statistics screen and connects it to StatsUIController. The helpers create a
 * caption or picture with a value text and return a reference to the value, which BuildStats
 * stores in the matching controller field. The zeros written here are starting texts; this code
 * reads no statistics itself.
 */
#include "content/StatsScene.h"

#include <string>

#include "content/ScreenParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/KeyShortcuts.h"
#include "ui/SceneNames.h"
#include "ui/StatsUIController.h"

namespace hopscape::content {

namespace {

using namespace ScreenLook;

// Sets both the distance between rows and the height of the columns, which are 6 rows or 504 units
// high.
constexpr float ROW_HEIGHT = 84;

/// A caption and its value in one row of a column, `row` rows from the top.
Ref<Text> AddStat(RectTransform& column, std::string name, std::string_view caption, int row) {
  // Rows count down from the column's top edge, so the offset is negative: row 2 sits at -168.
  const float y = -ROW_HEIGHT * static_cast<float>(row);
  Text& label = AddText(column, name + "Caption", caption, BODY_SIZE, DIM, Alignment::MiddleLeft);
  label.SetWrap(false);
  Place(label.GetGameObject(), {0, 1}, {0, y}, {440, ROW_HEIGHT});
  // The name is moved from here, so the caption above, which builds its own name from it, has to
  // come first. The two widths, 440 and 200, fill the column's 640.
  Text& value = AddText(column, std::move(name), "0", 48, GOLD, Alignment::MiddleRight, FontStyle::Bold);
  value.SetWrap(false);
  Place(value.GetGameObject(), {1, 1}, {0, y}, {200, ROW_HEIGHT});
  return &value;
}

/// A creep's picture with "x N" beside it.
Ref<Text> AddCreepCount(RectTransform& parent, std::string name, std::string_view picture, float x) {
  // `x` is the middle of the pair, not of either part: for -420 the picture goes to -490 and the
  // count to -340. The picture's name is derived before `name` is moved away.
  AddPicture(parent, name + "Picture", picture, {0.5f, 0.5f}, {x - 70, 0}, {90, 90});
  Text& count = AddText(parent, std::move(name), "x 0", 44, TEXT, Alignment::MiddleLeft, FontStyle::Bold);
  count.SetWrap(false);
  Place(count.GetGameObject(), {0.5f, 0.5f}, {x + 80, 0}, {180, 80});
  return &count;
}

void BuildStats(Scene&) {
  RectTransform& canvas = BuildScreenCanvas();
  Image& panel = AddPanel(canvas, "StatsPanel", {0.5f, 0.5f}, {0, -50}, {1500, 820});
  RectTransform& rect = *RectTransform::Of(panel.GetGameObject());
  auto& stats = panel.GetGameObject().AddComponent<StatsUIController>();
  Text& title = AddTitleText(canvas, "Title", "Your statistics", 80);
  Place(title.GetGameObject(), {0.5f, 1}, {0, -36}, {1100, 110});

  // Six rows fit this height exactly, so a seventh needs a taller column. Across the panel, two
  // margins of 70 and two columns of 640 leave a gap of 80 in its width of 1500.
  RectTransform& left = *RectTransform::Of(AddElement(rect, "Left", {0, 1}, {70, -50}, {640, 6 * ROW_HEIGHT}));
  stats.GamesPlayed = AddStat(left, "GamesPlayed", "Rounds played", 0);
  stats.BestTime = AddStat(left, "BestTime", "Best time (seconds)", 1);
  stats.AverageTime = AddStat(left, "AverageTime", "Average time (seconds)", 2);
  stats.CreepsStomped = AddStat(left, "CreepsStomped", "Creeps stomped", 3);
  stats.AverageStomps = AddStat(left, "AverageStomps", "Stomps per round", 4);
  stats.BounceStreak = AddStat(left, "BounceStreak", "Best stomp streak", 5);
  // Has four rows but the same height and top offset as the left column, so rows with the same
  // number line up.
  RectTransform& right = *RectTransform::Of(AddElement(rect, "Right", {1, 1}, {-70, -50}, {640, 6 * ROW_HEIGHT}));
  stats.Sunglasses = AddStat(right, "Sunglasses", "Shades earned", 0);
  stats.HatsKnocked = AddStat(right, "HatsKnocked", "Hats knocked off", 1);
  stats.PowerupsUsed = AddStat(right, "PowerupsUsed", "Power-ups used", 2);
  stats.GemsCollected = AddStat(right, "GemsCollected", "Gems collected", 3);

  Text& kinds = AddText(rect, "KindsCaption", "Stomped, by kind", BODY_SIZE, DIM);
  Place(kinds.GetGameObject(), {0.5f, 0}, {0, 170}, {800, 60});
  // Hangs from the panel's bottom edge like its caption, so both keep their place if the columns
  // above change. The three pairs are spaced 400 apart.
  RectTransform& creeps = *RectTransform::Of(AddElement(rect, "Creeps", {0.5f, 0}, {0, 50}, {1300, 110}));
  stats.CreepsStomped0 = AddCreepCount(creeps, "CreepsStomped0", "Sprites/Creeps/Pea/Walk1", -420);
  stats.CreepsStomped1 = AddCreepCount(creeps, "CreepsStomped1", "Sprites/Creeps/Hotdog/Fly1", -20);
  stats.CreepsStomped2 = AddCreepCount(creeps, "CreepsStomped2", "Sprites/Creeps/Potato/Walk1", 380);

  Button& back = AddScreenButton(canvas, "BackButton", "Leaderboard", ScreenButtonStyle::Flat, {0, 1}, {40, -40},
                                 {340, 100});
  OnClick(back, stats, &StatsUIController::Back);
  // The shortcuts get the same button the mouse uses, so there is a single Back action to
  // maintain.
  canvas.GetGameObject().AddComponent<KeyShortcuts>().BackButton = &back;
}

}  // namespace

void RegisterStatsScene() { SceneManager::Register(std::string(SceneNames::STATS), BuildStats); }

}  // namespace hopscape::content
