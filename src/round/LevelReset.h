#pragma once
// LevelReset: clears the stage between rounds (every creep and every leftover of the last round
// goes back to its pool) and plays the death and respawn sounds as the flow reaches DeathStart
// and SpawnComplete. A scene singleton of the stage; it listens to the flow while enabled.

#include <string_view>

#include "core/GameFlowState.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class LevelReset final : public Component {
 public:
  /// Objects with these tags are cleared by ResetLevel, creeps first.
  static constexpr std::string_view EnemyTag = "Enemy";
  static constexpr std::string_view DestroyOnRespawnTag = "DestroyOnRespawn";

  /// The stage's live LevelReset, or null when none is awake.
  static LevelReset* Instance();

  // Scene values.

  /// Played at SpawnComplete, after RespawnAudioDelay seconds of real time (at once when 0).
  Ref<AudioSource> RespawnAudio;
  float RespawnAudioDelay = 0;
  /// Played at DeathStart, after DeathAudioDelay seconds of real time (at once when 0).
  Ref<AudioSource> DeathAudio;
  float DeathAudioDelay = 0;

  /// Gives every active object tagged "Enemy", then every one tagged "DestroyOnRespawn", back to
  /// the object pool (destroys them when the stage has no HyperPool).
  void ResetLevel();
  /// The same for "Enemy" only.
  void DestroyAllEnemies();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnGameFlow(const GameFlowEvent& e);
  void PlayAfter(const Ref<AudioSource>& source, float delay);
  Task<void> PlayLater(Ref<AudioSource> source, float delay);
  static void GiveBackTagged(std::string_view tag);

  Subscription _gameFlow;
};

}  // namespace hopscape
