#pragma once
// Scene notifications. A SceneHandle names a loaded scene; the scene manager raises
// ActiveSceneChanged with the old and the new active scene; each world has its own channel.

#include <string>

#include "platform/engine/ListenerList.h"

namespace hopscape {

/// A loaded scene as notifications carry it: its load id (0 = none) and its name.
struct SceneHandle {
  int Id = 0;
  std::string Name;
  bool IsValid() const { return Id != 0; }
};

struct ActiveSceneChange {
  SceneHandle Previous;
  SceneHandle Current;
};

class SceneEvents {
 public:
  /// The current world's channel (see World::ActiveSceneChanged).
  static ListenerList<ActiveSceneChange>& ActiveSceneChanged();
};

}  // namespace hopscape
