#pragma once
// SpawnScript: the hand-made opening of every round. When the flow reaches SpawnComplete it plays
// eight phases (SpawnPhases) that teach the creep kinds, the hats and the spawn points, then
// hands over to the random waves (RandomSpawnScript). In meme mode it plays a three-creep
// sequence instead. It holds the stage's thirteen spawn points under their names. A scene
// singleton of the stage; the round manager stops it when the goat dies.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/tasks/Task.h"
#include "round/ISpawnScript.h"
#include "spawning/ScriptClock.h"
#include "spawning/SpawnLocation.h"

namespace hopscape {

class EnemySpawnLocation;
class RandomSpawnScript;
struct GameFlowEvent;

class SpawnScript final : public Component, public ISpawnScript {
 public:
  /// Materialisation time of every scripted creep, seconds.
  static constexpr float SPAWN_DELAY = 2;
  /// The meme sequence's waits, seconds.
  static constexpr float MEME_FIRST_WAIT = 1;
  static constexpr float MEME_SECOND_WAIT = 3.9f;

  /// The stage's live SpawnScript, or null when none is awake.
  static SpawnScript* Instance();

  // Scene values: the spawn points (E1 peas, E2 hotdogs, E3 potatoes).
  Ref<EnemySpawnLocation> E1FarLeft, E1FarRight, E1LowCenter, E1TopLeft, E1TopRight;
  Ref<EnemySpawnLocation> E2MidLeft, E2MidCenter, E2MidRight;
  Ref<EnemySpawnLocation> E3LowCenter, E3LowLeft, E3LowRight, E3TopLeft, E3TopRight;
  /// The random-wave generator that follows the phases.
  Ref<hopscape::RandomSpawnScript> RandomSpawnScript;
  /// Play the three-creep meme sequence instead of the phases (no random waves follow).
  bool MemeMode = false;
  /// While true, scripted and random spawns are skipped; their waits still pass (set during a meme).
  bool SkipSpawns = false;
  /// Leading phases to skip: 0 plays all eight, 8 goes straight to the random waves.
  int StartAt = 0;

  /// Starts the sequence (meme or phases) from the beginning; ignored while disabled. Hides the
  /// HUD's random-mode icon.
  void StartScript();
  /// Stops every timed step of this script and of its RandomSpawnScript.
  void StopScript() override;
  /// Starts the random waves at once.
  void StartRandomMode();
  /// Opens a portal at `loc` (random facing, SPAWN_DELAY) unless SkipSpawns.
  void Spawn(EnemySpawnLocation& loc);
  /// The creep of the latest Spawn gets a hat (nothing when that spawn was skipped).
  void WearAHat();
  /// A wait of `seconds` of game time on the script's clock (counted from the end of the previous
  /// wait, so the sequence keeps its schedule).
  detail::GameDeadline Wait(float seconds) { return _clock.Wait(seconds); }

  /// The spawn point field named by `location`, or null when it is not set.
  EnemySpawnLocation* Location(SpawnLocation location) const;
  /// True while the phases or the meme sequence run (not the random waves).
  bool ScriptRunning() const;
  /// The scripted phase playing now or last played (1 to 8); 0 before the first.
  int CurrentPhase() const { return _phase; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  Task<void> Script();
  Task<void> MemeScript();
  void SpawnAt(SpawnLocation location, bool hat);
  void MemeSpawn(SpawnLocation location, bool facingRight);

  Ref<EnemySpawnLocation> _lastSpawnLoc;
  int _phase = 0;
  bool _lastSpawnSkipped = false;
  ScriptClock _clock;
  Routine _script;
  Subscription _gameFlow;
};

}  // namespace hopscape
