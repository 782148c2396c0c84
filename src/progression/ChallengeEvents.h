#pragma once
// What the daily challenges tell the displays through the event bus.

#include "core/Events.h"

namespace hopscape {

class AbstractChallengeModel;

/// Today's set was built (again): at the first load and at every day change.
struct DailyChallengesLoadedEvent : ITinloomEvent {};

/// A challenge made one step; published after its completion event when the step completed it.
struct DailyChallengeProgressEvent : ITinloomEvent {
  const AbstractChallengeModel* Challenge = nullptr;
};

/// A challenge reached its requirement.
struct DailyChallengeCompletedEvent : ITinloomEvent {
  const AbstractChallengeModel* Challenge = nullptr;
};

/// The server granted the bonus for completing all three of the day's challenges.
struct DailyChallengeBonusReceivedEvent : ITinloomEvent {};

}  // namespace hopscape
