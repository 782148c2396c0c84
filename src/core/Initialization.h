#pragma once
// Start-up: brings the game's services and its persistent scene up. Run once when the application
// starts, and again by the restart after the account changed.

#include "platform/tasks/Task.h"

namespace hopscape {

class IStartupServices;

class Initialization {
 public:
  /// Called once when the application starts: starts InitializationOp() without waiting for it.
  static void Initialize(const IStartupServices& services);
  /// Starts `services` (the game-flow service among them), starts the backend session and loads
  /// the scene "Persistent" (unless it is loaded already); completes with true once that scene is
  /// in. `services` must outlive the call (it is used before the first await).
  static Task<bool> InitializationOp(const IStartupServices& services);

  /// Name of the scene that holds the objects living for the whole process.
  static constexpr const char* PersistentScene = "Persistent";
};

}  // namespace hopscape
