/*
 * Finds the round timer through a slot in the current world, so trackers need not know its class.
 */
#include "progression/IRoundClock.h"

#include "platform/engine/World.h"

namespace hopscape {

float IRoundClock::Elapsed() {
  World* world = World::TryCurrent();
  if (world == nullptr) return -1.0f;
  // The slot holds a plain engine Object, hence the cast; an empty slot gives null and so -1.
  const auto* clock = dynamic_cast<const IRoundClock*>(world->SingletonSlot<IRoundClock>().Get());
  return clock ? clock->CurrentRoundTimeElapsed() : -1.0f;
}

void IRoundClock::Claim(Object& self) { World::Current().SingletonSlot<IRoundClock>() = &self; }

void IRoundClock::Release(Object& self) {
  World* world = World::TryCurrent();
  if (world == nullptr) return;
  Ref<Object>& slot = world->SingletonSlot<IRoundClock>();
  // Another clock may have claimed the slot since, and its claim must survive this release.
  if (slot.Get() == &self) slot = Ref<Object>();
}

}  // namespace hopscape
