/*
 * Gives each flow state its enumerator's name as text.
 */
#include "core/GameFlowState.h"

namespace hopscape {

std::string_view ToString(GameFlowState state) {
  switch (state) {
    case GameFlowState::LevelStart: return "LevelStart";
    case GameFlowState::SpawnStart: return "SpawnStart";
    case GameFlowState::SpawnComplete: return "SpawnComplete";
    case GameFlowState::Playing: return "Playing";
    case GameFlowState::DeathStart: return "DeathStart";
    case GameFlowState::DeathComplete: return "DeathComplete";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "?";
}

}  // namespace hopscape
