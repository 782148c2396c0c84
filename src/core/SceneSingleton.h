#pragma once
// SceneSingleton: the one live instance of a stage component (the round manager, the HUD, the
// camera...) in the current world, reached through a static accessor; the world keeps the slot,
// so each world has its own. The first one to wake up holds the slot until it
// is destroyed; a second one is told off in the log and stays out, so a duplicated object in a
// scene never steals the stage from the one already in use.

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace hopscape {

template <class T>
class SceneSingleton {
 public:
  SceneSingleton() = delete;

  /// The current world's live instance, or null (also when there is no world).
  static T* Instance() {
    World* world = World::TryCurrent();
    return world ? static_cast<T*>(world->SingletonSlot<T>().Get()) : nullptr;
  }
  /// Makes `self` the instance unless another live one holds the slot (then warns, naming `kind`).
  static void Claim(T& self, std::string_view kind) {
    Ref<Object>& slot = World::Current().SingletonSlot<T>();
    if (slot && slot.Get() != &self) {
      Log::Warning("A second " + std::string(kind) + " woke up on " + self.GetGameObject().Name() +
                   "; the first one stays in use");
      return;
    }
    slot = &self;
  }
  /// Frees the slot when `self` holds it.
  static void Release(T& self) {
    World* world = World::TryCurrent();
    if (!world) return;
    Ref<Object>& slot = world->SingletonSlot<T>();
    if (slot.Get() == &self) slot = Ref<Object>();
  }
};

}  // namespace hopscape
