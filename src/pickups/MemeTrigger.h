#pragma once
// MemeTrigger: the hidden set piece's switch, high above the stage. Touching it takes control
// away, slows the game to a crawl, plays the meme tune and loads the "Meme" scene; after the
// hand-over its MemeController flies the goat through that scene, and at the end the trigger
// gives control back, with one creep coming out at LastEnemySpawn as the goat lands.
//
// Meanwhile the stage is cleared and the scripted spawns are skipped; the round's timer runs on.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/TriggerListener.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class AudioSource;
class EnemySpawnLocation;
class GameObject;

class MemeTrigger final : public Component, public ITriggerListener {
 public:
  /// The additive scene holding the flight.
  static constexpr std::string_view MEME_SCENE = "Meme";
  /// Game speed from the touch until the flight begins.
  static constexpr float SLOW_MOTION_SCALE = 0.1f;
  /// Real seconds from the touch to the hand-over, and from the hand-over to the flight.
  static constexpr float HANDOVER_SECONDS = 9.05f;
  static constexpr float BEGIN_SECONDS = 0.1f;
  /// Real seconds from the start of the flight's last part to the final creep.
  static constexpr float FINAL_SPAWN_SECONDS = 7.5f;
  /// Real seconds of the music's fades.
  static constexpr float MUSIC_FADE_SECONDS = 0.5f;

  // Scene values.

  /// The meme tune.
  Ref<AudioSource> StartSource;
  /// Where the creep comes out at the end of the flight.
  Ref<EnemySpawnLocation> LastEnemySpawn;
  /// Switched off when control comes back, when there is one.
  Ref<GameObject> HelperPlatform;
  /// The in-round screen pieces hidden for the flight (besides the HUD), or none.
  Ref<GameObject> MainUI;

  /// True from the touch until control comes back.
  bool MemeTriggered = false;

  /// Starts the sequence; ignored while one runs.
  void StartMeme();
  /// Gives control back at the end of the flight.
  void RegainControl();
  /// Starts the wait for the final creep (the flight's last part calls it).
  void PrepareForRegainControl();

  /// Any collider entering the trigger starts the meme (the layers let only the goat in).
  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  void OnDestroy() override;

 private:
  Task<void> HandOver();
  Task<void> FinalSpawn();
  static Task<void> LoadMemeScene();
  void PlayTune();

  bool _levelBoundsWereUsed = false;
  Routine _handOver;
  Routine _finalSpawn;
};

}  // namespace hopscape
