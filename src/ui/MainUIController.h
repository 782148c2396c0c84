#pragma once
// MainUIController: the round-end screens of the stage, one after another: the new personal best
// (when earned) and the game-over screen with the round's score and the state of its upload. The
// round manager waits for the flow; leaving the game-over screen starts the next round. A scene
// singleton of "Main".

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class RoundManager;
class TimeTracker;

class MainUIController final : public Component {
 public:
  /// Rounds shorter than this never count as a personal best, seconds.
  static constexpr int MIN_HIGH_SCORE_SECONDS = 30;
  static constexpr std::string_view MENU_SCENE = "Menu";

  /// The stage's controller, or null.
  static MainUIController* Instance();

  Ref<hopscape::RoundManager> RoundManager;
  Ref<hopscape::TimeTracker> TimeTracker;

  /// Runs the round-end screens; true when they ran to the end, false when this controller went
  /// away on the way.
  Task<bool> StartRoundEndUIFlow();
  /// The menu button: back to the main menu at normal speed.
  void BackToMainMenu();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Task<bool> HighScoreStep();
};

}  // namespace hopscape
