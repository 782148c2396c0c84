#pragma once
// MainUIController: the screens the round manager waits for: the tutorial, and the round-end
// screens of the stage, one after another: the new personal best (when earned), a one-time
// reminder to sign in, the invitation to rate the game (when due) and the game-over screen with
// the round's score and the state of its upload. Leaving the game-over screen starts the next
// round. A scene singleton of "Main".

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"
#include "round/IRoundScreens.h"

namespace hopscape {

class Round;
class RoundManager;
class TimeTracker;

class MainUIController final : public Component, public IRoundScreens {
 public:
  /// Rounds shorter than this never count as a personal best, seconds.
  static constexpr int MIN_HIGH_SCORE_SECONDS = 30;
  static constexpr std::string_view MENU_SCENE = "Menu";
  /// The sign-in reminder follows rounds started at this level or above.
  static constexpr int SIGN_IN_REMINDER_LEVEL = 5;
  /// Settings-store key (int) set to 1 once the sign-in reminder has been considered unlinked.
  static constexpr std::string_view SIGN_IN_REMINDER_KEY = "Dialog_SignInReminder";

  /// The stage's controller, or null.
  static MainUIController* Instance();

  /// The rounds whose end the game-over screen shows.
  Ref<hopscape::RoundManager> RoundManager;
  Ref<hopscape::TimeTracker> TimeTracker;

  /// Shows the tutorial dialog.
  Task<bool> ShowTutorial() override;
  /// Runs the round-end screens; true when they ran to the end, false when this controller went
  /// away on the way.
  Task<bool> StartRoundEndUIFlow() override;
  /// The menu button: back to the main menu at normal speed.
  void BackToMainMenu();
  /// The sign-in reminder after `round` (none: nothing): when it started at SIGN_IN_REMINDER_LEVEL
  /// or above and the account is not linked, shows the reminder once per installation; true
  /// when it was shown and the player chose to sign in.
  static Task<bool> SignInReminderStep(const Round* round);
  /// The HUD's pause button: opens the pause menu unless it is open already.
  void Pause();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Task<bool> HighScoreStep();
  /// Asks the rating service whether to show its prompt after this round, and waits for it.
  Task<bool> RatingStep();
};

}  // namespace hopscape
