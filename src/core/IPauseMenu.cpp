/*
 * Keeps one pause menu per world in a singleton slot, cast back to the interface on lookup.
 */
#include "core/IPauseMenu.h"

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace hopscape {

IPauseMenu* IPauseMenu::Current() {
  World* world = World::TryCurrent();
  return world ? dynamic_cast<IPauseMenu*>(world->SingletonSlot<IPauseMenu>().Get()) : nullptr;
}

bool IPauseMenu::Claim(Object& menu) {
  Ref<Object>& slot = World::Current().SingletonSlot<IPauseMenu>();
  // Claiming again with the same menu succeeds.
  if (slot && slot.Get() != &menu) return false;
  slot = &menu;
  return true;
}

void IPauseMenu::Release(Object& menu) {
  World* world = World::TryCurrent();
  if (!world) return;
  Ref<Object>& slot = world->SingletonSlot<IPauseMenu>();
  // A menu that Claim refused must not clear the holder's place.
  if (slot.Get() == &menu) slot = Ref<Object>();
}

}  // namespace hopscape
