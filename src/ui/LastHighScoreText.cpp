/*
 * Writes the last round's time into the Text on its own object at each enabling, looking that Text
 * up once and keeping it.
 */
#include "ui/LastHighScoreText.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "round/TimeTracker.h"

namespace hopscape {

void LastHighScoreText::OnEnable() {
  if (!_text) _text = GetGameObject().GetComponent<Text>();
  // The member TimeTracker hides the class name here, so the type is written with its namespace.
  const hopscape::TimeTracker* timer = TimeTracker ? TimeTracker.Get() : TimeTracker::Instance();
  Text* text = _text.Get();
  if (text == nullptr || timer == nullptr) return;
  text->SetText(std::to_string(timer->LastRoundTimeElapsedSeconds()) + " seconds");
}

}  // namespace hopscape
