#pragma once
// ScreenshotButton: the share button of the round-end screens. It shares a screenshot of the score
// with a text that boasts of a new best or of the latest score, showing a caption and hiding the
// buttons while the picture is taken.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class Text;

class ScreenshotButton : public Component {
 public:
  /// Label changed after sharing; may be absent.
  Ref<Text> TextToChangeAfterScreenshot;
  std::string TextOriginal = "Next Time";
  std::string TextAfter = "Done";
  /// The analytics property "window".
  std::string AnalyticsWindow = "HighScore";
  /// Shown only while the screenshot is taken (a caption or logo).
  Ref<GameObject> ShowDuringScreenshot;
  /// Hidden while the screenshot is taken.
  Ref<GameObject> HideDuringScreenshot;
  std::vector<Ref<GameObject>> HideMoreDuringScreenshot;

  /// The share text for a round of `score` whole seconds against the best of `best`.
  static std::string Message(int score, int best);

  /// The button's action.
  void ShareScreenshot();

 protected:
  void OnEnable() override;

 private:
  void AfterShare();
  void SetShownForScreenshot(bool taking);
  static Task<void> ClearAtEndOfFrame(Ref<ScreenshotButton> button);
  bool _screenshotTaken = false;
};

}  // namespace hopscape
