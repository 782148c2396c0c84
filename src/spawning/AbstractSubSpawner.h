#pragma once
// AbstractSubSpawner: the base of spawners a creep carries with it. The portal that brings the
// creep out hands it the pools to open further portals from.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class ObjectPool;

class AbstractSubSpawner : public Component {
 public:
  /// Where the carried spawner's portals come from.
  Ref<ObjectPool> PortalPool;
  /// Where the creeps of those portals come from.
  Ref<ObjectPool> SpawneePool;

 protected:
  AbstractSubSpawner() = default;
};

}  // namespace hopscape
