#pragma once
// GameFlowManager: holds the round's flow state and announces every change as a GameFlowEvent.
// The round manager moves the state; so do the character framework's level-start (LevelStart) and
// player-death (DeathStart) notifications. Activating a scene resets the state without a word.

#include <deque>

#include "core/GameFlowState.h"
#include "core/Svc.h"
#include "platform/character/EngineEvent.h"
#include "platform/engine/SceneEvents.h"
#include "platform/engine/Subscription.h"

namespace hopscape {

class GameFlowManager : public Svc {
 public:
  /// Subscribes to the engine events and to active-scene changes.
  GameFlowManager();

  /// The current state; LevelStart when created.
  GameFlowState CurrentState = GameFlowState::LevelStart;

  /// Moves to `state` and announces it; SpawnComplete passes on to Playing at once (two events).
  /// Asked during an announcement (a listener's handling reaches the next state), the change
  /// waits until every listener has heard the current one, so all hear the round in order.
  void GoToState(GameFlowState state);

 protected:
  void Shutdown() override;

 private:
  void OnEngineEvent(const EngineEvent& e);
  void OnActiveSceneChanged(const ActiveSceneChange& change);
  void Announce(GameFlowState state);

  std::deque<GameFlowState> _pending;  // changes asked for while announcing, oldest first
  bool _announcing = false;
  // Also dropped with the instance: one forgotten without a shutdown must not stay subscribed.
  Subscription _engineEvents;
  Subscription _sceneChanges;
};

}  // namespace hopscape
