#pragma once
// IRoundScreens: the screens the round manager opens and waits for: the tutorial before a
// first-time player's round, and the round-end screens after the goat's death. The stage's UI
// controller implements it; the stage's content hands it to the round manager.

#include "platform/tasks/Task.h"

namespace hopscape {

class IRoundScreens {
 public:
  virtual ~IRoundScreens() = default;
  /// Shows the tutorial; completes when it is left (false when it could not be shown).
  virtual Task<bool> ShowTutorial() = 0;
  /// Runs the round-end screens; true when they ran to the end, false when they went away on
  /// the way. Leaving them starts the next round.
  virtual Task<bool> StartRoundEndUIFlow() = 0;
};

}  // namespace hopscape
