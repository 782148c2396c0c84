/*
 * Stores each new state before dispatching it, so a listener that reads CurrentState already finds
 * the new value. Engine events and scene changes arrive through two subscriptions made in the
 * constructor and removed at shutdown or destruction.
 */
#include "round/GameFlowManager.h"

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
  // Reached only by a number outside the enum.
  return "?";
}

GameFlowManager::GameFlowManager() {
  EngineEvents::Channel().Add(Listener<EngineEvent>::Of<&GameFlowManager::OnEngineEvent>(this));
  SceneEvents::ActiveSceneChanged().Add(Listener<ActiveSceneChange>::Of<&GameFlowManager::OnActiveSceneChanged>(this));
}

// Also on destruction: an instance dropped without a shutdown must not stay subscribed.
GameFlowManager::~GameFlowManager() { StopListening(); }

void GameFlowManager::Shutdown() { StopListening(); }

void GameFlowManager::StopListening() {
  EngineEvents::Channel().Remove(Listener<EngineEvent>::Of<&GameFlowManager::OnEngineEvent>(this));
  SceneEvents::ActiveSceneChanged().Remove(Listener<ActiveSceneChange>::Of<&GameFlowManager::OnActiveSceneChanged>(this));
}

void GameFlowManager::GoToState(GameFlowState state) {
  // Runs once for every state but SpawnComplete, which takes a second pass. Coming from
  // SpawnStart, and with no listener changing the state, the events are SpawnStart to
  // SpawnComplete, then SpawnComplete to Playing.
  for (;;) {
    const GameFlowState previous = CurrentState;
    CurrentState = state;
    GameFlowEvent e;
    e.PreviousState = previous;
    e.CurrentState = state;
    Svc::Get<Events>().Dispatch(e);
    if (state != GameFlowState::SpawnComplete) return;
    state = GameFlowState::Playing;
  }
}

void GameFlowManager::OnEngineEvent(const EngineEvent& e) {
  switch (e.EventType) {
    case EngineEventType::LevelStart: GoToState(GameFlowState::LevelStart); break;
    case EngineEventType::PlayerDeath: GoToState(GameFlowState::DeathStart); break;
    default: break;
  }
}

void GameFlowManager::OnActiveSceneChanged(const ActiveSceneChange& change) {
  // Any scene not named "Main" counts as having no round running, hence DeathComplete.
  CurrentState = change.Current.Name == "Main" ? GameFlowState::LevelStart : GameFlowState::DeathComplete;
}

}  // namespace hopscape
