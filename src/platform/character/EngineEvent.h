#pragma once
// The character framework's engine-event channel: level start, player death and the other
// notifications the framework raises. Process-wide; listeners remove themselves.

#include "platform/engine/ListenerList.h"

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
  static ListenerList<EngineEvent>& Channel() {
    static ListenerList<EngineEvent> channel;
    return channel;
  }
  /// Raises one notification on the channel.
  static void Trigger(EngineEventType type) { Channel().Dispatch(EngineEvent{type}); }
};

}  // namespace hopscape
