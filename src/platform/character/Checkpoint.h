#pragma once
// Checkpoint: a point of the stage where player characters come back to life. Its position is
// its object's position; the level manager keeps the current one.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

namespace hopscape {

class Checkpoint final : public Component {
 public:
  /// Where a character respawns here, world units.
  Vector3 Position() const { return GetTransform().Position(); }
};

}  // namespace hopscape
