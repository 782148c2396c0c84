#pragma once
// LastHighScoreText: shows the last round's whole seconds ("42 seconds") whenever it is shown.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Text;
class TimeTracker;

class LastHighScoreText final : public Component {
 public:
  /// The round timer; the stage's when not set.
  Ref<hopscape::TimeTracker> TimeTracker;

 protected:
  void OnEnable() override;

 private:
  Ref<Text> _text;
};

}  // namespace hopscape
