#pragma once
// What the round manager tells the rest of the game about finished rounds.

#include "core/Events.h"

namespace hopscape {

/// A round beat the stored average survival time.
struct AverageScoreIncreaseEvent : ITinloomEvent {
  /// Seconds survived in the round.
  float LastRoundScore = 0;
  /// The stored average before this round, rounded down to whole seconds.
  float PreviousAverageScore = 0;
};

}  // namespace hopscape
