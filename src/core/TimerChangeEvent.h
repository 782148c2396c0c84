#pragma once
// TimerChangeEvent: published by the round timer each time the running round's whole-second count
// changes (challenge trackers, the wave generator and the power-ups count on it).

#include "core/Events.h"

namespace hopscape {

/// The running round reached a new whole second.
struct TimerChangeEvent : ITinloomEvent {
  /// Whole seconds survived so far in the running round.
  int TimeSeconds = 0;
};

}  // namespace hopscape
