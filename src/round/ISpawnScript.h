#pragma once
// ISpawnScript: what the round manager needs of the stage's spawn script: to stop it when the
// goat dies. The spawning floor implements it; the stage's content hands it to the round manager.

namespace hopscape {

class ISpawnScript {
 public:
  virtual ~ISpawnScript() = default;
  /// Stops every timed step of the scripted spawns and of the random waves.
  virtual void StopScript() = 0;
};

}  // namespace hopscape
