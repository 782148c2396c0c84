#pragma once
// ICountdownText: what the round manager needs of each countdown word ("Ready", "Set", "Go"):
// to bring it on screen and send it off again. A UI element implements it; the stage's content
// hands the three to the round manager.

namespace hopscape {

class ICountdownText {
 public:
  virtual ~ICountdownText() = default;
  /// Shows the word (it flies in after its own delay).
  virtual void ActivateThenFlyIn() = 0;
  /// Sends the word off and hides it; nothing when it is not shown.
  virtual void ReturnThenDeactivate() = 0;
};

}  // namespace hopscape
