#pragma once
// What the gondolas' trigger areas tell the event bus; the daily challenges count them.

#include "core/Events.h"

namespace hopscape {

/// The goat came onto (Entered) or left a gondola's top surface.
struct GondolaTopSurfaceEvent : ITinloomEvent {
  bool Entered = false;
};

/// The goat came into (Entered) or left the space above a gondola.
struct GondolaTopZoneEvent : ITinloomEvent {
  bool Entered = false;
};

/// The goat touched a gondola.
struct GondolaTouchEvent : ITinloomEvent {};

}  // namespace hopscape
