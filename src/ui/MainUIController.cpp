/*
 * Plays the round-end screens strictly one at a time, each step a task that must finish before the
 * next begins. The new-best, reminder and rating steps decide for themselves whether to show
 * anything, and their answers do not alter the sequence. The controller claims the scene's
 * singleton slot in Awake and releases it in OnDestroy.
 */
#include "ui/MainUIController.h"

#include "backend/AnalyticsEvent.h"
#include "backend/User.h"
#include "core/SceneSingleton.h"
#include "core/SettingsStoreExt.h"
#include "core/Svc.h"
#include "platform/engine/Clock.h"
#include "platform/engine/World.h"
#include "progression/StatTracker.h"
#include "round/HUDView.h"
#include "round/RoundManager.h"
#include "round/TimeTracker.h"
#include "social/VodiVizavi.h"
#include "ui/Dialogs.h"
#include "ui/GameOverDialog.h"
#include "ui/PauseMenu.h"
#include "ui/RateGame.h"

namespace hopscape {

MainUIController* MainUIController::Instance() { return SceneSingleton<MainUIController>::Instance(); }

void MainUIController::Awake() { SceneSingleton<MainUIController>::Claim(*this, "MainUIController"); }

void MainUIController::OnDestroy() { SceneSingleton<MainUIController>::Release(*this); }

Task<bool> MainUIController::ShowTutorial() { return Dialogs::ShowTutorialDialog(); }

Task<bool> MainUIController::StartRoundEndUIFlow() {
  // A scene change can destroy this controller while a dialog is open; the reference then tests
  // false, and no member may be touched after that.
  const Ref<MainUIController> self = this;
  if (HUDView* hud = HUDView::Instance()) hud->Show(false);

  const Task<bool> highScore = HighScoreStep();
  co_await highScore.Done();
  if (!self) co_return false;
  const hopscape::RoundManager* rounds = RoundManager.Get();
  const Task<bool> reminder = SignInReminderStep(rounds != nullptr ? rounds->CloudRoundManager().CurrentRound() : nullptr);
  co_await reminder.Done();
  if (!self) co_return false;

  const Task<bool> rating = RatingStep();
  co_await rating.Done();
  if (!self) co_return false;

  const Task<bool> gameOver = GameOverDialog::Show(RoundManager);
  // No member is used after this last wait, so no check follows; the dialog's own answer is not
  // passed on.
  co_await gameOver.Done();
  co_return true;
}

Task<bool> MainUIController::RatingStep() {
  const hopscape::TimeTracker* timer = TimeTracker.Get();
  return Svc::Get<RateGame>().TryPromptRatePopup(timer != nullptr ? timer->LastRoundTimeElapsedSeconds() : 0);
}

Task<bool> MainUIController::HighScoreStep() {
  const hopscape::TimeTracker* timer = TimeTracker.Get();
  const int seconds = timer != nullptr ? timer->LastRoundTimeElapsedSeconds() : 0;
  // Only a strictly longer round counts: with a best of 42, 42 is refused and 43 accepted, while
  // 29 fails the minimum even with no best stored.
  if (seconds < MIN_HIGH_SCORE_SECONDS || seconds <= StatTracker::GetInt(StatTracker::BEST_TIME_SECONDS, 0)) co_return false;
  // The profile's copy shows the new best before its next reload.
  Svc::Get<User>().UpdateLocalHighScoreSeconds(seconds);
  // Stored before the dialog opens, so the new best is kept however the dialog ends.
  StatTracker::SetInt(StatTracker::BEST_TIME_SECONDS, seconds);
  AnalyticsEvent("Game_NewPersonalHighScore").Send();
  const Task<bool> dialog = Dialogs::ShowHighScoreDialog();
  co_await dialog.Done();
  co_return dialog.IsCompletedSuccessfully() && dialog.Result();
}

Task<bool> MainUIController::SignInReminderStep(const Round* round) {
  // Read before the first wait: the round may move on meanwhile.
  if (round == nullptr || round->StartLevel() < SIGN_IN_REMINDER_LEVEL) co_return false;
  const Task<bool> linked = Svc::Get<VodiVizavi>().HasLinkedSocialAccount();
  co_await linked.Done();
  // Only a confirmed link ends the step here; a lookup that failed goes on as unlinked.
  if (linked.IsCompletedSuccessfully() && linked.Result()) co_return false;
  // Asked only when unlinked, and marked by the asking: at most once per installation.
  if (!SettingsStoreExt::FirstTime(SIGN_IN_REMINDER_KEY)) co_return false;
  const Task<bool> dialog = Dialogs::ShowSignInReminderDialog();
  co_await dialog.Done();
  co_return dialog.IsCompletedSuccessfully() && dialog.Result();
}

void MainUIController::Pause() {
  PauseMenu* menu = PauseMenu::Instance();
  if (menu && !menu->Paused()) menu->Pause();
}

void MainUIController::BackToMainMenu() {
  AnalyticsEvent("GameUI_MenuBackClick").Send();
  // The stage may be running at another time scale, which the menu could otherwise inherit.
  Clock::Main().SetTimeScale(1);
  World::Current().Scenes().LoadScene(std::string(MENU_SCENE));
}

}  // namespace hopscape
