#include "app/WheelCue.h"

#include "platform/render/Screen.h"
#include "platform/ui/UIInput.h"

namespace hopscape {

void WheelCue::Check(double gameTime) {
  if (_left == 0 || gameTime < START) return;
  const int step = _left > 0 ? 1 : -1;
  _left -= step;
  const Vector2 middle{static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2};
  // A wheel notch away from the user scrolls up: a notch toward the user is a negative one.
  UIInput::Current().Scroll(middle, static_cast<float>(-step));
}

}  // namespace hopscape
