#pragma once
// IPauseMenu: the lower floors' view of the pause menu, which lives on the UI floor. The restart
// waits for it to close before tearing the game down, and whoever restarts or leaves the stage
// can close it. The menu registers itself as the current world's one while it exists.

#include <functional>

#include "platform/tasks/Task.h"

namespace hopscape {

class Object;

class IPauseMenu {
 public:
  virtual ~IPauseMenu() = default;

  /// True from Pause until Unpause is called.
  virtual bool Paused() const = 0;
  /// Opens the menu (in the stage it stops game time); `callback`, when given, runs once the
  /// menu has slid in.
  virtual void Pause(std::function<void()> callback) = 0;
  /// Closes the menu; true once it has slid out and the time scale is 1 again.
  virtual Task<bool> Unpause() = 0;

  /// The current world's pause menu, or null.
  static IPauseMenu* Current();
  /// Makes `menu` (an engine object implementing this interface) the current one, unless a live
  /// one holds the place already (then false).
  static bool Claim(Object& menu);
  /// Gives the place up when `menu` holds it.
  static void Release(Object& menu);
};

}  // namespace hopscape
