#pragma once

#include "platform/engine/Component.h"

namespace hopscape {

/// Placed in the persistent scene: when it starts, every root object of its scene is marked as
/// surviving scene changes, so the pause menu and the audio outlive the stage and the menus.
class PersistScene : public Component {
 protected:
  void Start() override;
};

}  // namespace hopscape
