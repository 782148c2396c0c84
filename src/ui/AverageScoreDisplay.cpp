/*
 * Turns two stored statistics and the timer's last round into a number, a colour and an arrow.
 * Sync does all the work at each call and keeps nothing between calls, so it has to run after the
 * round's figures are in.
 */
#include "ui/AverageScoreDisplay.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/StatTracker.h"
#include "round/TimeTracker.h"

namespace hopscape {

void AverageScoreDisplay::Sync() {
  if (StatTracker::GetInt(StatTracker::GAMES_PLAYED, 0) < 2) {
    GetGameObject().SetActive(false);
    return;
  }
  // An earlier call may have hidden the object, so it is switched on again here.
  GetGameObject().SetActive(true);
  const int average = static_cast<int>(std::floor(StatTracker::GetFloat(StatTracker::AVERAGE_TIME_SECONDS, 0.0f)));
  const TimeTracker* timer = TimeTracker::Instance();
  const int last = timer != nullptr ? static_cast<int>(timer->LastRoundTimeElapsed()) : 0;
  Log::Info("AverageScoreDisplay: Displaying average: " + std::to_string(average));
  Color color = OkayColor;
  Image* arrow = Arrow.Get();
  // Both sides are whole seconds: a stored 41.9 counts as 41, so a last round of 42 gets GoodColor
  // and the up arrow, while 41 keeps OkayColor and hides the arrow.
  if (average < last) {
    color = GoodColor;
    if (arrow != nullptr) arrow->SetSprite(UpArrowAsset);
  } else if (last < average) {
    color = BadColor;
    if (arrow != nullptr) arrow->SetSprite(DownArrowAsset);
  }
  if (arrow != nullptr) arrow->GetGameObject().SetActive(average != last);
  if (Text* value = Value.Get()) {
    value->SetText(std::to_string(average));
    value->SetColor(color);
  }
}

}  // namespace hopscape
