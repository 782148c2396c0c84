/*
 * Builds the game-over, high-score and rating dialogs. A builder turns the root into a dialog,
 * adds the controller component, and then adds the panel's contents, binding the buttons to the
 * controller's methods. The game-over and high-score builders also store the texts, rows and
 * sounds that change at run time in the controller's fields. Parts that depend on the outcome
 * start inactive, so a freshly built dialog shows none of them.
 */
#include "content/RoundEndTemplates.h"

#include <string>

#include "content/DialogParts.h"
#include "content/ProgressBarParts.h"
#include "content/TemplateParts.h"
#include "platform/audio/AudioSource.h"
#include "core/ResourceCache.h"
#include "platform/render/Sprite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "social/ScreenshotButton.h"
#include "ui/AverageScoreDisplay.h"
#include "ui/Dialogs.h"
#include "ui/GameOverDialog.h"
#include "ui/SimpleProgressBar.h"
#include "ui/HighScoreDialog.h"
#include "ui/RateGame.h"
#include "ui/RateGameUIController.h"
#include "ui/XpProgressBar.h"

namespace hopscape::content {

namespace {

// Font size of the game-over score; the high-score dialog scales it by 1.4, to 134.4.
constexpr float SCORE_SIZE = 96;

/// "Your average: 12" with its arrow, in one row that hides before the second game.
AverageScoreDisplay& AddAverage(GameObject& panel) {
  // A button row serves as a general row here and gets its own name. The display component sits on
  // the row itself, while its value text and arrow are children.
  GameObject& row = AddButtonRow(panel);
  row.SetName("Average");
  auto& display = row.AddComponent<AverageScoreDisplay>();
  AddBody(row, "Caption", "Your average:", DialogLook::DIM, DialogLook::BODY_SIZE);
  display.Value = &AddBody(row, "Value", "0", DialogLook::BODY, DialogLook::TITLE_SIZE);
  GameObject& arrow = CreateUIObject("Arrow", RectTransform::Of(row));
  RectTransform::Of(arrow)->SetSizeDelta({48, 48});
  arrow.AddComponent<LayoutElement>().SetPreferredWidth(48);
  // The image gets no sprite here; both arrow sprites are handed to the display instead.
  display.Arrow = &arrow.AddComponent<Image>();
  display.UpArrowAsset = Svc::Get<ResourceCache>().GetResource<Sprite>("Sprites/UI/ArrowUp");
  display.DownArrowAsset = Svc::Get<ResourceCache>().GetResource<Sprite>("Sprites/UI/ArrowDown");
  return display;
}

/// "Level 4   +120 XP" over the bar that fills, and the level-up line below it, hidden until a
/// level is reached.
GameObject& AddXpRow(GameObject& panel, GameOverDialog& dialog) {
  // Besides returning the row, this fills the dialog's level, award, bar, level-up line and
  // level-up sound fields; the caller stores the row itself.
  GameObject& row = CreateUIObject("XpRow", RectTransform::Of(panel));
  auto& column = row.AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(18);
  column.SetChildAlignment(Alignment::UpperCenter);
  // With forced expansion off, the children are not stretched to share out spare space in the
  // column.
  column.SetChildForceExpandHeight(false);
  column.SetChildForceExpandWidth(false);

  GameObject& caption = AddButtonRow(row);
  caption.SetName("Caption");
  dialog.LevelText = &AddBody(caption, "Level", "Level 1", DialogLook::TITLE, DialogLook::BODY_SIZE);
  dialog.XpAwardText = &AddBody(caption, "Award", "+0 XP", BarLook::XP_FILL, DialogLook::BODY_SIZE);

  SimpleProgressBar& bar = AddProgressBar(row, "XpBar", 720, 36, BarLook::XP_FILL);
  // The XP component shares the bar's object and drives it through the pointer set next, so the
  // two live and die together.
  auto& xp = bar.GetGameObject().AddComponent<XpProgressBar>();
  xp.ProgressBar = &bar;
  AudioSource& fill = AddSound(bar.GetGameObject(), "IncreaseSound", "Sounds/Effects/XpFill");
  xp.IncreaseSound = &fill;
  dialog.XpBar = &xp;

  dialog.LevelUpLine = &AddBody(row, "LevelUpLine", "", DialogLook::TITLE, DialogLook::SMALL_SIZE);
  dialog.LevelUpLine->GetGameObject().SetActive(false);
  // Added to the row and not to the line, so the sound does not depend on the line being active.
  dialog.LevelUpAudio = &AddSound(row, "LevelUpAudio", "Sounds/Effects/LevelUp");
  return row;
}

// The controller gets no pointers to the texts, since they are fixed; it is connected through the
// three buttons, one method per answer.
void BuildRatePrompt(GameObject& root) {
  MakeDialogRoot(root);
  auto& prompt = root.AddComponent<RateGameUIController>();
  GameObject& panel = AddPanel(root);
  AddTitle(panel, "Title", "Enjoying the hop?");
  AddBody(panel, "Body", "A quick rating in the store helps the goat reach more players. It takes a moment.");
  GameObject& buttons = AddButtonRow(panel);
  Bind(AddButton(buttons, "ReviewButton", "Rate it", ButtonStyle::Primary), prompt, &RateGameUIController::UserSelectReview);
  Bind(AddButton(buttons, "LaterButton", "Later", ButtonStyle::Secondary), prompt, &RateGameUIController::UserSelectLater);
  Bind(AddButton(buttons, "NeverButton", "Never", ButtonStyle::Secondary), prompt, &RateGameUIController::UserSelectNever);
}

void BuildGameOver(GameObject& root) {
  MakeDialogRoot(root);
  auto& dialog = root.AddComponent<GameOverDialog>();
  GameObject& panel = AddPanel(root);
  AddTitle(panel, "Title", "Game over");
  // Placeholder text; the dialog keeps the pointer so that the score can be written later.
  dialog.FinalScore = &AddBody(panel, "FinalScore", "0 seconds", DialogLook::TITLE, SCORE_SIZE);
  dialog.AverageScoreDisplay = &AddAverage(panel);

  dialog.OfflineRow = &AddBody(panel, "OfflineRow", "Played offline: this round stays on your device.", DialogLook::DIM,
                               DialogLook::SMALL_SIZE)
                           .GetGameObject();
  // The saving, reward, offline and error rows are separate objects, so showing another state
  // means switching rows, not rewriting a text.
  dialog.SavingRow = &AddBody(panel, "SavingRow", "Saving your round...", DialogLook::DIM, DialogLook::SMALL_SIZE).GetGameObject();
  dialog.RewardRow = &AddBody(panel, "RewardRow", "Round saved!", DialogLook::BODY, DialogLook::SMALL_SIZE).GetGameObject();
  dialog.XpRow = &AddXpRow(panel, dialog);
  dialog.XpRow->SetActive(false);
  // Message and retry button share one row, so hiding the row takes both away.
  GameObject& errorRow = AddButtonRow(panel);
  errorRow.SetName("ErrorRow");
  AddBody(errorRow, "Message", "Your round could not be saved.", DialogLook::DIM, DialogLook::SMALL_SIZE);
  Bind(AddButton(errorRow, "RetryButton", "Retry", ButtonStyle::Secondary), dialog, &GameOverDialog::RetrySaveRound);
  dialog.ErrorRow = &errorRow;
  // Runs after the four fields are set, as it goes through them. The XP row is hidden on its own
  // above; a new status row has to join this list to start hidden.
  for (const Ref<GameObject>& row : {dialog.OfflineRow, dialog.SavingRow, dialog.ErrorRow, dialog.RewardRow}) row->SetActive(false);

  GameObject& buttons = AddButtonRow(panel);
  Bind(AddButton(buttons, "TryAgainButton", "Try again", ButtonStyle::Primary), dialog, &GameOverDialog::Button_TryAgain);
}

void BuildHighScore(GameObject& root) {
  MakeDialogRoot(root);
  auto& dialog = root.AddComponent<HighScoreDialog>();
  GameObject& panel = AddPanel(root);
  AddTitle(panel, "Title", "New personal best!");
  dialog.PersonalHighScoreText = &AddBody(panel, "Score", "0", DialogLook::TITLE, SCORE_SIZE * 1.4f);
  AddBody(panel, "Unit", "seconds", DialogLook::BODY, DialogLook::BODY_SIZE);
  // Placed under the root and not the panel, apart from the row that is hidden for the picture.
  dialog.VictoryAudio = &AddSound(root, "VictoryAudio", "Sounds/Effects/Victory");
  // Shown instead of the buttons while the share button takes its picture.
  Text& caption = AddBody(panel, "ShareCaption", "Hopscape", DialogLook::DIM, DialogLook::SMALL_SIZE);
  caption.GetGameObject().SetActive(false);
  GameObject& buttons = AddButtonRow(panel);
  // Filled in by AddButton for the close button, so that button must be made before the label is
  // passed to the screenshot component below.
  Text* closeLabel = nullptr;
  // Made first so that it comes before the close button in the row, but bound last, because its
  // click goes to a component that needs the close button's label.
  Button& share = AddButton(buttons, "ShareButton", "Share", ButtonStyle::Secondary);
  Bind(AddButton(buttons, "CloseButton", "Awesome!", ButtonStyle::Primary, &closeLabel), dialog,
       &HighScoreDialog::CloseHighScorePanel);
  auto& screenshot = share.GetGameObject().AddComponent<ScreenshotButton>();
  screenshot.TextToChangeAfterScreenshot = closeLabel;
  // The same text as the close button's label above; change both together.
  screenshot.TextOriginal = "Awesome!";
  screenshot.ShowDuringScreenshot = caption.GetGameObject();
  // The whole row is hidden, so the share and close buttons vanish together.
  screenshot.HideDuringScreenshot = buttons;
  Bind(share, screenshot, &ScreenshotButton::ShareScreenshot);
}

}  // namespace

// The two dialogs are registered under the paths Dialogs derives from their names, the prompt
// under RateGame's own constant, so the keys match what those classes define.
void RegisterRoundEndTemplates() {
  Templates::Register(Dialogs::ResourcePath("GameOverDialog"), BuildGameOver);
  Templates::Register(Dialogs::ResourcePath("HighScoreDialog"), BuildHighScore);
  Templates::Register(RateGame::PROMPT_RESOURCE, BuildRatePrompt);
}

}  // namespace hopscape::content
