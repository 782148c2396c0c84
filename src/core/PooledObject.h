#pragma once
// PooledObject: the marker a pool puts on every copy it makes for itself, so that whoever is done
// with the object can give it back without knowing where it came from.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class ObjectPool;

class PooledObject : public Component {
 public:
  /// The pool that made the object and takes it back (gone once the pool is destroyed).
  Ref<hopscape::ObjectPool> ObjectPool;
};

}  // namespace hopscape
