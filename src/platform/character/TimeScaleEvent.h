#pragma once
// The time-scale channel: gameplay asks for a slow motion (or a freeze) until further notice or
// for a while, and for the normal time scale back. The level manager listens while it is enabled
// and applies the requests to the main clock.

#include "platform/engine/ListenerList.h"
#include "platform/engine/WorldChannel.h"

namespace hopscape {

enum class TimeScaleMethod {
  /// Use TimeScale; for Duration real seconds when it is above 0, else until further notice.
  For,
  /// Back to the normal time scale.
  Reset,
};

struct TimeScaleEvent {
  TimeScaleMethod Method = TimeScaleMethod::For;
  /// Multiplier of game time (0 stops it).
  float TimeScale = 1;
  /// Real seconds; 0 or less: until further notice.
  float Duration = 0;
};

class TimeScaleEvents {
 public:
  /// The current world's channel.
  static ListenerList<TimeScaleEvent>& Channel() { return WorldChannel<TimeScaleEvent>::Current(); }
  /// Sends one request on the channel.
  static void Trigger(const TimeScaleEvent& event) { Channel().Dispatch(event); }
};

}  // namespace hopscape
