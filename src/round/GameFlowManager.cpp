/*
 * Moves the round's state through a queue, so that changes asked for by listeners are announced
 * one after another instead of nested. Engine notifications enter through GoToState, while a scene
 * change writes the state directly.
 */
#include "round/GameFlowManager.h"

namespace hopscape {

GameFlowManager::GameFlowManager()
    : _engineEvents(EngineEvents::Channel(), Listener<EngineEvent>::Of<&GameFlowManager::OnEngineEvent>(this)),
      _sceneChanges(SceneEvents::ActiveSceneChanged(),
                    Listener<ActiveSceneChange>::Of<&GameFlowManager::OnActiveSceneChanged>(this)) {}

void GameFlowManager::Shutdown() {
  _engineEvents.Reset();
  _sceneChanges.Reset();
}

void GameFlowManager::GoToState(GameFlowState state) {
  _pending.push_back(state);
  // A nested call only queues its state; the outer loop announces it later, so CurrentState may
  // not have changed yet when this returns.
  if (_announcing) return;
  _announcing = true;
  try {
    while (!_pending.empty()) {
      const GameFlowState next = _pending.front();
      // If a listener to SpawnComplete asks for DeathStart, the queue holds Playing, then
      // DeathStart.
      _pending.pop_front();
      // Playing follows SpawnComplete directly, before anything asked for while announcing it.
      if (next == GameFlowState::SpawnComplete) _pending.push_front(GameFlowState::Playing);
      Announce(next);
    }
  } catch (...) {
    // A failing listener ends this walk; changes it left queued would land out of place later.
    _pending.clear();
    // Left true, it would make every later call queue its state and return unannounced.
    _announcing = false;
    throw;
  }
  _announcing = false;
}

void GameFlowManager::Announce(GameFlowState state) {
  GameFlowEvent e;
  e.PreviousState = CurrentState;
  e.CurrentState = state;
  // Set before the dispatch, so listeners reading CurrentState see the new state.
  CurrentState = state;
  Svc::Get<Events>().Dispatch(e);
}

void GameFlowManager::OnEngineEvent(const EngineEvent& e) {
  switch (e.EventType) {
    case EngineEventType::LevelStart: GoToState(GameFlowState::LevelStart); break;
    case EngineEventType::PlayerDeath: GoToState(GameFlowState::DeathStart); break;
    default: break;
  }
}

void GameFlowManager::OnActiveSceneChanged(const ActiveSceneChange& change) {
  CurrentState = change.Current.Name == "Main" ? GameFlowState::LevelStart : GameFlowState::DeathComplete;
}

}  // namespace hopscape
