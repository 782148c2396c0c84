/*
 * Plays the timed opening of a round and then starts the random waves. A flow event with
 * SpawnComplete stops whatever is running and starts one coroutine: the phases or the meme
 * sequence. The phases go through SpawnAt and Spawn, which remembers the location so that WearAHat
 * can reach the newest creep. The meme sequence calls its locations directly and starts no random
 * waves. All waits share one clock, restarted with each sequence.
 */
#include "spawning/SpawnScript.h"

#include <string>

#include "core/Events.h"
#include "core/GameFlowState.h"
#include "core/SceneSingleton.h"
#include "platform/engine/Log.h"
#include "round/HUDView.h"
#include "spawning/EnemySpawnLocation.h"
#include "spawning/RandomSpawnScript.h"
#include "spawning/SpawnPhases.h"

namespace hopscape {

SpawnScript* SpawnScript::Instance() { return SceneSingleton<SpawnScript>::Instance(); }

void SpawnScript::Awake() { SceneSingleton<SpawnScript>::Claim(*this, "SpawnScript"); }

void SpawnScript::OnDestroy() { SceneSingleton<SpawnScript>::Release(*this); }

void SpawnScript::OnEnable() {
  _gameFlow = Svc::Get<Events>().Subscribe(Listener<GameFlowEvent>::Of<&SpawnScript::OnGameFlow>(this));
}

void SpawnScript::OnDisable() {
  // Ends what OnEnable began, so flow events cannot start a sequence while the component is
  // disabled.
  _gameFlow.Reset();
}

void SpawnScript::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState != GameFlowState::SpawnComplete) return;
  // Stopping first makes a repeated SpawnComplete replace the running sequence and its random
  // waves; otherwise two coroutines would spawn side by side.
  StopScript();
  StartScript();
}

void SpawnScript::StartScript() {
  if (!IsActiveAndEnabled()) return;
  if (HUDView* hud = HUDView::Instance()) hud->ShowRandomIcon(false);
  // Each wait counts from the end of the one before, so without this the first wait would count
  // from an earlier run.
  _clock.Restart();
  _phase = 0;
  if (MemeMode)
    _script = StartCoroutine([this] { return MemeScript(); });
  else
    _script = StartCoroutine([this] { return Script(); });
}

void SpawnScript::StopScript() {
  StopAllCoroutines();
  // The random waves run as coroutines of the other component, which the call above does not
  // reach.
  if (hopscape::RandomSpawnScript* random = RandomSpawnScript.Get()) random->StopAllCoroutines();
}

void SpawnScript::StartRandomMode() {
  if (hopscape::RandomSpawnScript* random = RandomSpawnScript.Get())
    random->Begin();
  else
    Log::Error("SpawnScript: no RandomSpawnScript is set; the random waves cannot start");
}

bool SpawnScript::ScriptRunning() const { return _script.Running(); }

Task<void> SpawnScript::Script() {
  // Phases count from 1, StartAt from 0. With StartAt 2, phases 1 and 2 are skipped (2 > 0, 2 > 1)
  // and phase 3 plays (2 > 2 is false). With 8 nothing plays, CurrentPhase() stays 0 and the
  // random waves start at once.
  for (int phase = 1; phase <= SpawnPhases::COUNT; ++phase) {
    // Read as each phase begins, as a designer testing a late phase expects.
    if (StartAt > phase - 1) continue;
    _phase = phase;
    for (const ScriptStep& step : SpawnPhases::ALL[static_cast<std::size_t>(phase - 1)]) {
      // Only waits suspend the coroutine, so spawn steps listed one after another come out
      // together.
      if (step.IsSpawn())
        SpawnAt(step.Location, step.Action == ScriptStep::Kind::SpawnWithHat);
      else
        co_await Wait(step.Seconds);
    }
  }
  StartRandomMode();
}

Task<void> SpawnScript::MemeScript() {
  // Counted from the start, the three creeps are called at 0, 1 and 4.9 s (1 + 3.9).
  MemeSpawn(SpawnLocation::E2MidCenter, false);
  co_await Wait(MEME_FIRST_WAIT);
  MemeSpawn(SpawnLocation::E2MidLeft, false);
  co_await Wait(MEME_SECOND_WAIT);
  MemeSpawn(SpawnLocation::E1TopRight, true);
}

void SpawnScript::SpawnAt(SpawnLocation location, bool hat) {
  EnemySpawnLocation* loc = Location(location);
  if (loc == nullptr) {
    Log::Error("SpawnScript: no spawn location is set for " + std::string(SpawnLocationName(location)));
    // An unset location costs this creep and its hat only; the script goes on with its next step.
    return;
  }
  Spawn(*loc);
  if (hat) WearAHat();
}

void SpawnScript::MemeSpawn(SpawnLocation location, bool facingRight) {
  // Straight at the location: a meme's creeps come even while spawns are skipped.
  EnemySpawnLocation* loc = Location(location);
  if (loc == nullptr) {
    Log::Error("SpawnScript: no spawn location is set for " + std::string(SpawnLocationName(location)));
    return;
  }
  // Leaves _lastSpawnLoc alone, so WearAHat does not apply to meme creeps.
  loc->Spawn(false, facingRight ? FacingDirection::Right : FacingDirection::Left, SPAWN_DELAY);
}

void SpawnScript::Spawn(EnemySpawnLocation& loc) {
  if (SkipSpawns) {
    _lastSpawnSkipped = true;
    return;
  }
  loc.Spawn(true, FacingDirection::Right, SPAWN_DELAY);
  _lastSpawnLoc = &loc;
  _lastSpawnSkipped = false;
}

void SpawnScript::WearAHat() {
  // After a skipped spawn the last location's portal belongs to an earlier creep.
  if (_lastSpawnSkipped) return;
  // Still empty before the first spawn, in which case no hat is given.
  if (EnemySpawnLocation* loc = _lastSpawnLoc.Get()) loc->WearAHat();
}

EnemySpawnLocation* SpawnScript::Location(SpawnLocation location) const {
  switch (location) {
    case SpawnLocation::E1FarLeft: return E1FarLeft.Get();
    case SpawnLocation::E1FarRight: return E1FarRight.Get();
    case SpawnLocation::E1LowCenter: return E1LowCenter.Get();
    case SpawnLocation::E1TopLeft: return E1TopLeft.Get();
    case SpawnLocation::E1TopRight: return E1TopRight.Get();
    case SpawnLocation::E2MidLeft: return E2MidLeft.Get();
    case SpawnLocation::E2MidCenter: return E2MidCenter.Get();
    case SpawnLocation::E2MidRight: return E2MidRight.Get();
    case SpawnLocation::E3LowCenter: return E3LowCenter.Get();
    case SpawnLocation::E3LowLeft: return E3LowLeft.Get();
    case SpawnLocation::E3LowRight: return E3LowRight.Get();
    case SpawnLocation::E3TopLeft: return E3TopLeft.Get();
    case SpawnLocation::E3TopRight: return E3TopRight.Get();
  }
  // Reached by a value without a case above. Callers treat it like an unset field.
  return nullptr;
}

}  // namespace hopscape
