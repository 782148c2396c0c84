#pragma once
// WorldChannel<T>: a notification channel that each world has its own of (the engine events, the
// time-scale requests), so listeners in one world never hear another's.

#include "platform/engine/ListenerList.h"
#include "platform/engine/World.h"

namespace hopscape {

template <class T>
class WorldChannel final : public WorldSystem {
 public:
  explicit WorldChannel(World&) {}

  /// The current world's channel, made on first use. Raises std::logic_error without a world.
  static ListenerList<T>& Current() { return World::Current().GetSystem<WorldChannel>().Listeners; }

  ListenerList<T> Listeners;
};

}  // namespace hopscape
