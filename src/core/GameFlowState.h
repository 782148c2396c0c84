#pragma once
// The flow states of a round and the event that announces each change. Round flow, challenge
// trackers and the screens all hear it, so it lives here below them.

#include <cstdint>
#include <string_view>

#include "core/Events.h"

namespace hopscape {

/// The flow states of a round, in the order of a round.
enum class GameFlowState : std::int32_t {
  LevelStart = 0,     ///< the main stage has (re)started; no round is running yet
  SpawnStart = 1,     ///< a new round is being prepared: level cleared, countdown running
  SpawnComplete = 2,  ///< the player was just placed and enabled; passes on to Playing at once
  Playing = 3,        ///< the round is running
  DeathStart = 4,     ///< the player has just died
  DeathComplete = 5,  ///< the death handling is done; the round-end screens run
};

std::string_view ToString(GameFlowState state);

/// Published on every flow-state change.
struct GameFlowEvent : ITinloomEvent {
  GameFlowState PreviousState = GameFlowState::LevelStart;
  GameFlowState CurrentState = GameFlowState::LevelStart;
};

}  // namespace hopscape
