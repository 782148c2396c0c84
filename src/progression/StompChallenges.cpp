/*
 * These models turn stomp, streak, kill and hat events into challenge progress. StartTracking
 * fills the filter fields from the definition before it subscribes, and the handlers compare each
 * event with them. Only the no-stomp model carries state from one event to the next.
 */
#include "progression/StompChallenges.h"

namespace hopscape {

void GetXStreakOfEnemyTypeYTimes::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _streakSize = Variant1AsInt();
  _enemyType = ParseEnemyType(Definition.Variant2);
  Listen<StreakStompEvent, &GetXStreakOfEnemyTypeYTimes::OnStreak>(this);
}

void GetXStreakOfEnemyTypeYTimes::OnStreak(const StreakStompEvent& event) {
  // Here -1 is compared like any other type, so it matches only events whose own type is -1; it is
  // no wildcard as in OnKill and OnHat.
  if (event.StreakSize == _streakSize && static_cast<std::int32_t>(event.StreakEnemyType) == _enemyType)
    IncrementProgress();
}

void GetXStreakYTimes::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _streakSize = Variant1AsInt();
  Listen<StreakStompEvent, &GetXStreakYTimes::OnStreak>(this);
}

void GetXStreakYTimes::OnStreak(const StreakStompEvent& event) {
  // Exact match: with _streakSize 5, an event of size 4 or 6 adds nothing.
  if (event.StreakSize == _streakSize) IncrementProgress();
}

void KillXEnemiesOfType::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _enemyType = ParseEnemyType(Definition.Variant1);
  Listen<EnemyKilledEvent, &KillXEnemiesOfType::OnKill>(this);
}

void KillXEnemiesOfType::OnKill(const EnemyKilledEvent& event) {
  // -1 lets every creep through.
  if (_enemyType == -1 || static_cast<std::int32_t>(event.EnemyType) == _enemyType) IncrementProgress();
}

void KnockXHatsOfEnemyType::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _enemyType = ParseEnemyType(Definition.Variant1);
  Listen<HatKnockedEvent, &KnockXHatsOfEnemyType::OnHat>(this);
}

void KnockXHatsOfEnemyType::OnHat(const HatKnockedEvent& event) {
  if (_enemyType == -1 || static_cast<std::int32_t>(event.EnemyType) == _enemyType) IncrementProgress();
}

void ReachXSecondsWithNoStomps::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _seconds = Variant1AsInt();
  Listen<GameFlowEvent, &ReachXSecondsWithNoStomps::OnGameFlow>(this);
  Listen<TimerChangeEvent, &ReachXSecondsWithNoStomps::OnTick>(this);
  Listen<EnemyStompedEvent, &ReachXSecondsWithNoStomps::OnStomp>(this);
}

void ReachXSecondsWithNoStomps::OnGameFlow(const GameFlowEvent& event) {
  // One stomp sets _stomped, which rules out progress until the next SpawnStart clears it.
  if (event.CurrentState == GameFlowState::SpawnStart) _stomped = false;
}

void ReachXSecondsWithNoStomps::OnTick(const TimerChangeEvent& event) {
  // Equality limits progress to the tick at _seconds; a stomp after it takes nothing back.
  if (event.TimeSeconds == _seconds && !_stomped) IncrementProgress();
}

}  // namespace hopscape
