#pragma once
// GemEvent: a gem was collected. The HUD's gem row and the challenge trackers hear it.

#include "core/Events.h"

namespace hopscape {

struct GemEvent : ITinloomEvent {
  /// Gems now collected towards the next reward, 1 for the first; 5 brings the mystery box.
  int Slot = 0;
};

}  // namespace hopscape
