#pragma once
// The challenge models that count stomps, streaks, kills and hats.

#include "core/EnemyEvents.h"
#include "core/GameFlowState.h"
#include "core/TimerChangeEvent.h"
#include "progression/AbstractChallengeModel.h"

namespace hopscape {

/// A streak of Variant1 stomps of the creep type Variant2 (absent: a streak of mixed kinds).
class GetXStreakOfEnemyTypeYTimes final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "GetXStreakOfEnemyTypeYTimes"; }

 protected:
  void StartTracking() override;

 private:
  void OnStreak(const StreakStompEvent& event);
  int _streakSize = 0;
  std::int32_t _enemyType = -1;
};

/// A streak of Variant1 stomps.
class GetXStreakYTimes final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "GetXStreakYTimes"; }

 protected:
  void StartTracking() override;

 private:
  void OnStreak(const StreakStompEvent& event);
  int _streakSize = 0;
};

/// A kill of a creep of the type Variant1 (absent or unknown: any creep).
class KillXEnemiesOfType final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "KillXEnemiesOfType"; }

 protected:
  void StartTracking() override;

 private:
  void OnKill(const EnemyKilledEvent& event);
  std::int32_t _enemyType = -1;
};

/// A hat knocked off a creep of the type Variant1 (absent or unknown: any creep).
class KnockXHatsOfEnemyType final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "KnockXHatsOfEnemyType"; }

 protected:
  void StartTracking() override;

 private:
  void OnHat(const HatKnockedEvent& event);
  std::int32_t _enemyType = -1;
};

/// A round that reaches Variant1 seconds without a stomp.
class ReachXSecondsWithNoStomps final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "ReachXSecondsWithNoStomps"; }

 protected:
  void StartTracking() override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  void OnTick(const TimerChangeEvent& event);
  void OnStomp(const EnemyStompedEvent&) { _stomped = true; }
  int _seconds = 0;
  bool _stomped = false;
};

}  // namespace hopscape
