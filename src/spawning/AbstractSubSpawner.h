#pragma once
// AbstractSubSpawner: the base of spawners a creep carries with it. The portal that brings the
// creep out hands it the pools to open further portals from, and the round they act in.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "round/IRoundPlay.h"

namespace hopscape {

class ObjectPool;

class AbstractSubSpawner : public Component {
 public:
  /// Where the carried spawner's portals come from.
  Ref<ObjectPool> PortalPool;
  /// Where the creeps of those portals come from.
  Ref<ObjectPool> SpawneePool;
  /// Whether the round is in play; none counts as not in play.
  Ref<IRoundPlay> Round;

 protected:
  AbstractSubSpawner() = default;
};

}  // namespace hopscape
