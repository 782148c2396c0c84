#pragma once
// The character framework's engine-event channel: level start, player death and the other
// notifications the framework raises. Each world has its own; listeners remove themselves.

#include "platform/engine/ListenerList.h"
#include "platform/engine/WorldChannel.h"

namespace hopscape {

enum class EngineEventType {
  LevelStart,
  LevelComplete,
  LevelEnd,
  Pause,
  UnPause,
  PlayerDeath,
  Respawn,
  CharacterSwitch,
  SpawnCharacterStarts,
};

struct EngineEvent {
  EngineEventType EventType = EngineEventType::LevelStart;
};

class EngineEvents {
 public:
  /// The current world's channel.
  static ListenerList<EngineEvent>& Channel() { return WorldChannel<EngineEvent>::Current(); }
  /// Raises one notification on the channel.
  static void Trigger(EngineEventType type) { Channel().Dispatch(EngineEvent{type}); }
};

}  // namespace hopscape
