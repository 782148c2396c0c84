#pragma once
// Triggers: the pairs the trigger pass found overlapping, and the enter and exit notifications
// buffered during a step (or a collider's leaving) until they are delivered.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/TriggerListener.h"

namespace hopscape {
class Collider2D;
}  // namespace hopscape

namespace hopscape::physics_detail {

struct TriggerPair {
  std::uint64_t Key = 0;
  std::uint32_t A = 0;  // proxy with the lower order
  std::uint32_t B = 0;
};

struct TriggerEvent {
  Collider2D* A = nullptr;  // both null: one of them was freed without its callbacks
  Collider2D* B = nullptr;
  bool Enter = false;
};

// A listener found on an object, held so that one destroyed by an earlier listener is skipped.
struct TriggerHeard {
  Ref<Component> Owner;
  ITriggerListener* Listener = nullptr;
};

}  // namespace hopscape::physics_detail
