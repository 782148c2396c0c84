#pragma once
// IPauseMenu: what the restart needs of the pause menu, which lives on a floor above: to close it
// and give the game its time back before everything is torn down. The pause menu's component
// implements it; the restart finds it among the live objects.
#include "platform/tasks/Task.h"

namespace hopscape {

class IPauseMenu {
 public:
  virtual ~IPauseMenu() = default;
  /// Closes the menu when it is open and restores the time scale; completes when that is done.
  virtual Task<void> Unpause() = 0;
};

}  // namespace hopscape
