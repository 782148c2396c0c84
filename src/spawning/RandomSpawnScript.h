#pragma once
// RandomSpawnScript: the endless random waves after the scripted phases. Each wave is drawn from
// the formation library around a mean difficulty of a fifth of its quota; the quota starts at 10,
// grows by 2 after every wave and jumps to 25 once the round passes 300 s. Waves are announced on
// screen ("Wave 3!") and reported to analytics. Started by SpawnScript (Begin), stopped with it.
//
// Timeline from Begin: 5 s, "Random mode!" and the HUD's icon; 2 s, "Wave 1!"; 2 s, the first
// wave: each formation opens its portals 0.1 s apart and then rests (difficulty + 2) s; then
// 0.5 s per point of the wave's difficulty, "Wave 2!", 2 s, the next wave, and so on.

#include <array>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"
#include "spawning/ScriptClock.h"
#include "spawning/SpawnLocation.h"
#include "spawning/Wave.h"

namespace hopscape {

class EnemySpawnLocation;
class SpawnScript;

class RandomSpawnScript final : public Component {
 public:
  /// Most formations in a wave; also turns the quota into a mean (quota / WAVE_SIZE).
  static constexpr int WAVE_SIZE = 5;
  static constexpr float INITIAL_WAVE_QUOTA = 10;
  static constexpr float WAVE_QUOTA_INCREASE = 2;
  /// Round second from which the quota jumps to SPIKE_QUOTA, once.
  static constexpr int DIFFICULTY_SPIKE_TIME = 300;
  static constexpr float SPIKE_QUOTA = 25;
  /// Seconds from Begin to "Random mode!".
  static constexpr float FIRST_WAVE_DELAY = 5;
  /// The difficulty the first announcement waits for, as if a wave of it had just ended.
  static constexpr int FIRST_LAST_DIFFICULTY = 4;
  /// Seconds per point of the last wave's difficulty before a wave is announced.
  static constexpr float ANNOUNCE_SECONDS_PER_DIFFICULTY = 0.5f;
  /// Seconds from an announcement to its wave.
  static constexpr float AFTER_ANNOUNCEMENT = 2;
  /// Seconds between two portals of a formation.
  static constexpr float LOCATION_STEP = 0.1f;
  /// Seconds a formation rests after its portals, besides its difficulty.
  static constexpr float FORMATION_REST = 2;
  static constexpr float SPAWN_DELAY = 2;
  static constexpr std::string_view RANDOM_MODE_TEXT = "Random mode!";
  static constexpr float RANDOM_MODE_INTENSITY = 6;
  static constexpr float WAVE_INTENSITY = 1;
  static constexpr std::string_view WAVE_EVENT = "Game_RandomWaveStarted";
  static constexpr std::string_view SPIKE_LOG = "Difficulty spike!";

  /// Source of the spawn points and of SkipSpawns.
  Ref<SpawnScript> Parent;
  /// The current wave's difficulty budget.
  float WaveDifficultyQuota = INITIAL_WAVE_QUOTA;

  /// Starts the waves from the first (quota 10, "Wave 1!"), stopping any that run.
  void Begin();
  /// The spawn point of `location` (Parent's field of that name), or null.
  EnemySpawnLocation* GetSpawn(SpawnLocation location);
  /// Draws formations around `meanDifficulty` while their total is below the quota and the wave
  /// has fewer than WAVE_SIZE, logs the draw, and sorts them by ascending difficulty.
  Wave BuildRandomWave(float meanDifficulty);

  /// The number the next "Wave {0}!" shows.
  int WaveCount() const { return _waveCount; }
  /// The wave being spawned (empty before the first).
  const Wave& CurrentWave() const { return _currentWave; }

 protected:
  void Start() override;

 private:
  Task<void> Waves();
  void MapLocations();
  void AnnounceWave();
  void SpawnFormationPortal(SpawnLocation location, bool hat);

  std::array<Ref<EnemySpawnLocation>, SPAWN_LOCATION_COUNT> _locationMap{};
  bool _locationsMapped = false;
  int _waveCount = 1;
  int _lastTime = 0;
  Wave _currentWave;
  ScriptClock _clock;
};

}  // namespace hopscape
