#pragma once
// HUDView: the in-round display: the running round time in whole seconds, and an icon shown
// while the random waves run. It starts hidden; the round manager shows and resets it at every
// respawn. While shown it is the round timer's time display (TimeTracker::OnTimeShown), so the
// timer keeps it current every frame. A scene singleton of the stage.

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class GameObject;
class Text;

class HUDView : public Component {
 public:
  /// The stage's live HUDView, or null when none is awake.
  static HUDView* Instance();

  /// The time display.
  Ref<hopscape::Text> Text;
  /// Shown while the random waves run.
  Ref<GameObject> RandomIcon;

  /// Shows a time of 0.
  void Reset();
  /// Shows `seconds` in decimal. Called every frame by the timer: an unchanged value costs
  /// nothing.
  void UpdateTime(int seconds);
  /// Shows or hides the whole HUD.
  void Show(bool show);
  /// Shows or hides the time display only.
  void ShowText(bool show);
  /// Shows or hides the random-waves icon.
  void ShowRandomIcon(bool show);
  /// True while the HUD is shown (its own switch).
  bool IsShown() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct TimerDisplay;

  void ConnectTimer();
  void DisconnectTimer();

  // What the time display shows, so the timer's every-frame call only writes on a change; none
  // before the HUD first wrote it.
  std::optional<int> _shownSeconds;
};

}  // namespace hopscape
