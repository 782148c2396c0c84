#pragma once
// Published by the pause menu when it opens (Paused = true) and when it starts to close (false).

#include "core/Events.h"

namespace hopscape {

struct PauseEvent : ITinloomEvent {
  bool Paused = false;
};

}  // namespace hopscape
