/*
 * Shares a screenshot with a score message and keeps the button's objects and label in step with
 * it. ShareScreenshot switches the objects to their capture state; AfterShare, run by the share's
 * callback, changes the label, restores the objects and keeps _screenshotTaken raised until the
 * end of the frame. While the flag is up, OnEnable leaves the label alone.
 */
#include "social/ScreenshotButton.h"

#include "backend/AnalyticsEvent.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/ui/Text.h"
#include "progression/StatTracker.h"
#include "round/TimeTracker.h"
#include "social/SocialShare.h"

namespace hopscape {

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

std::string ScreenshotButton::Message(int score, int best) {
  // Only a strictly greater best gives the plain opening: score 30 with best 30 reads as a new
  // high score.
  const char* opening =
      best > score ? "Check out my latest score in Hopscape - " : "Check out my new high score in Hopscape - ";
  return opening + std::to_string(score) + " seconds! Think you can do better? #hopscape";
}

void ScreenshotButton::OnEnable() {
  if (_screenshotTaken) return;
  if (Text* label = TextToChangeAfterScreenshot.Get()) label->SetText(TextOriginal);
}

void ScreenshotButton::SetShownForScreenshot(bool taking) {
  SetActive(ShowDuringScreenshot, taking);
  SetActive(HideDuringScreenshot, !taking);
  for (const auto& object : HideMoreDuringScreenshot) SetActive(object, !taking);
}

void ScreenshotButton::ShareScreenshot() {
  // A round not yet timed counts as the timer's -1.
  const TimeTracker* timer = TimeTracker::Instance();
  const int score = timer ? static_cast<int>(timer->LastRoundTimeElapsed()) : -1;
  const int best = StatTracker::GetInt(StatTracker::BEST_TIME_SECONDS, 0);
  SetShownForScreenshot(true);
  SocialShare::Instance().ShareScreenshot(Message(score, best), [button = Ref<ScreenshotButton>(this)] {
    if (ScreenshotButton* b = button.Get()) b->AfterShare();
  });
  AnalyticsEvent("MenuUI_ShareScreenshotClick").AddString("window", AnalyticsWindow).Send();
}

void ScreenshotButton::AfterShare() {
  // Raised before the hidden objects return: should that enable this button again, OnEnable would
  // otherwise put the original text back.
  _screenshotTaken = true;
  if (Text* label = TextToChangeAfterScreenshot.Get()) label->SetText(TextAfter);
  SetShownForScreenshot(false);
  ClearAtEndOfFrame(Ref<ScreenshotButton>(this));
}

Task<void> ScreenshotButton::ClearAtEndOfFrame(Ref<ScreenshotButton> button) {
  co_await EndOfFrame();
  if (ScreenshotButton* b = button.Get()) b->_screenshotTaken = false;
}

}  // namespace hopscape
