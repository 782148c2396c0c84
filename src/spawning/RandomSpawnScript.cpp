/*
 * Runs the endless random waves as one coroutine. Begin resets the quota and wave number and
 * starts Waves, which announces a wave, draws it with BuildRandomWave and opens its portals
 * through SpawnFormationPortal. The difficulty actually drawn sets the pause before the next
 * announcement, while the quota grows on its own. GetSpawn reads spawn points from a table copied
 * from the parent SpawnScript.
 */
#include "spawning/RandomSpawnScript.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "backend/AnalyticsEvent.h"
#include "platform/engine/Log.h"
#include "round/Announcer.h"
#include "round/HUDView.h"
#include "round/TimeTracker.h"
#include "spawning/EnemySpawnLocation.h"
#include "spawning/FormationLibrary.h"
#include "spawning/SpawnScript.h"

namespace hopscape {

namespace {
// The shortest text that reads back as the same float ("2", "2.4"), as the design logs show it.
std::string Shortest(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

void RandomSpawnScript::Start() { MapLocations(); }

void RandomSpawnScript::MapLocations() {
  // Set before the parent check, so a missing parent is reported once per mapping and GetSpawn
  // then returns null without mapping again.
  _locationsMapped = true;
  const SpawnScript* parent = Parent.Get();
  if (parent == nullptr) {
    Log::Error("RandomSpawnScript: " + GetGameObject().Name() + " has no Parent SpawnScript; no wave can spawn");
    return;
  }
  for (const SpawnLocation location : ALL_SPAWN_LOCATIONS)
    _locationMap[SpawnLocationIndex(location)] = parent->Location(location);
}

EnemySpawnLocation* RandomSpawnScript::GetSpawn(SpawnLocation location) {
  if (!_locationsMapped) MapLocations();
  // The name is empty for numbers outside 0 to 12, which would index past the table below.
  if (SpawnLocationName(location).empty()) return nullptr;
  return _locationMap[SpawnLocationIndex(location)].Get();
}

void RandomSpawnScript::Begin() {
  WaveDifficultyQuota = INITIAL_WAVE_QUOTA;
  _waveCount = 1;
  // A second loop would share the clock, quota and wave number with the first, so the old one must
  // end.
  StopAllCoroutines();
  StartCoroutine([this] { return Waves(); });
}

Wave RandomSpawnScript::BuildRandomWave(float meanDifficulty) {
  Wave wave;
  wave.Formations.reserve(WAVE_SIZE);
  // The quota is a threshold, not a cap: with quota 10, draws of 4, 4 and 3 stop at 11, while five
  // draws of 1 stop at 5 because the wave is full.
  while (WaveDifficultyQuota > static_cast<float>(wave.TotalDifficulty) &&
         wave.Formations.size() < static_cast<std::size_t>(WAVE_SIZE)) {
    Formation formation = FormationLibrary::GetRandomFormation(meanDifficulty);
    wave.TotalDifficulty += formation.Difficulty();
    wave.Formations.push_back(std::move(formation));
  }
  Log::Info("MeanPerFormation: " + Shortest(meanDifficulty) + ", Quota: " + Shortest(WaveDifficultyQuota) +
                   ", Total Difficulty: " + std::to_string(wave.TotalDifficulty) + " ");
  std::stable_sort(wave.Formations.begin(), wave.Formations.end(),
                   [](const Formation& a, const Formation& b) { return a.Difficulty() < b.Difficulty(); });
  return wave;
}

Task<void> RandomSpawnScript::Waves() {
  _clock.Restart();
  _currentWave = Wave{};
  co_await _clock.Wait(FIRST_WAVE_DELAY);
  if (Announcer* announcer = Announcer::Instance()) announcer->Announce(RANDOM_MODE_TEXT, RANDOM_MODE_INTENSITY, -1);
  if (HUDView* hud = HUDView::Instance()) hud->ShowRandomIcon(true);

  int lastDifficulty = FIRST_LAST_DIFFICULTY;
  for (;;) {
    // Before the first wave this is 0.5 x 4 = 2 s; after a wave totalling 11 it is 5.5 s.
    co_await _clock.Wait(ANNOUNCE_SECONDS_PER_DIFFICULTY * static_cast<float>(lastDifficulty));
    AnnounceWave();
    co_await _clock.Wait(AFTER_ANNOUNCEMENT);

    const TimeTracker* timer = TimeTracker::Instance();
    const int t = timer != nullptr ? timer->CurrentRoundTimeElapsedInt() : -1;
    // Fires on the crossing: with waves built at 290 s and 310 s, the second gets quota 25 and so
    // a mean of 5; the next, at 27, finds the last time already past 300. Without a timer the time
    // is -1 and the quota just grows.
    if (t >= DIFFICULTY_SPIKE_TIME && _lastTime < DIFFICULTY_SPIKE_TIME) {
      Log::Info(SPIKE_LOG);
      WaveDifficultyQuota = SPIKE_QUOTA;
    }
    _lastTime = t;
    const Wave wave = BuildRandomWave(WaveDifficultyQuota / static_cast<float>(WAVE_SIZE));
    _currentWave = wave;
    ++_waveCount;

    int runningDifficulty = 0;
    for (const Formation& formation : wave.Formations) {
      runningDifficulty += formation.Difficulty();
      for (const SpawnLocation location : formation.SpawnLocations()) {
        SpawnFormationPortal(location, formation.Hats());
        co_await _clock.Wait(LOCATION_STEP);
      }
      // A formation of difficulty 3 with two portals takes 0.1 + 0.1 + 5 = 5.2 s in all.
      co_await _clock.Wait(static_cast<float>(formation.Difficulty()) + FORMATION_REST);
    }
    WaveDifficultyQuota += WAVE_QUOTA_INCREASE;
    lastDifficulty = runningDifficulty;
  }
}

void RandomSpawnScript::SpawnFormationPortal(SpawnLocation location, bool hat) {
  const SpawnScript* parent = Parent.Get();
  if (parent != nullptr && parent->SkipSpawns) return;
  EnemySpawnLocation* loc = GetSpawn(location);
  if (loc == nullptr) {
    Log::Error("RandomSpawnScript: no spawn location is set for " + std::string(SpawnLocationName(location)));
    return;
  }
  loc->Spawn(true, FacingDirection::Right, SPAWN_DELAY);
  if (hat) loc->WearAHat();
}

void RandomSpawnScript::AnnounceWave() {
  if (Announcer* announcer = Announcer::Instance())
    announcer->Announce("Wave " + std::to_string(_waveCount) + "!", WAVE_INTENSITY, -1);
  AnalyticsEvent(std::string(WAVE_EVENT)).AddInt("wave", static_cast<std::int32_t>(_waveCount)).Send();
}

}  // namespace hopscape
