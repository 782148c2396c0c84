#pragma once
// SceneSingleton: the one live instance of a stage component (the round manager, the HUD, the
// camera...), reached through a static accessor. The first one to wake up holds the slot until it
// is destroyed; a second one is told off in the log and stays out, so a duplicated object in a
// scene never steals the stage from the one already in use.

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace hopscape {

template <class T>
class SceneSingleton {
 public:
  SceneSingleton() = delete;

  /// The live instance, or null.
  static T* Instance() { return Slot().Get(); }
  /// Makes `self` the instance unless another live one holds the slot (then warns, naming `kind`).
  static void Claim(T& self, std::string_view kind) {
    if (Slot() && Slot().Get() != &self) {
      Log::Warning("A second " + std::string(kind) + " woke up on " + self.GetGameObject().Name() +
                   "; the first one stays in use");
      return;
    }
    Slot() = &self;
  }
  /// Frees the slot when `self` holds it.
  static void Release(T& self) {
    if (Slot().Get() == &self) Slot() = Ref<T>();
  }

 private:
  static Ref<T>& Slot() {
    static Ref<T> slot;
    return slot;
  }
};

}  // namespace hopscape
