#pragma once
// The seven challenge models that make one step per event of their kind.

#include "core/EnemyAbortionEvent.h"
#include "core/GemEvent.h"
#include "core/GondolaEvents.h"
#include "core/PlayerEvents.h"
#include "core/PowerUpEvents.h"
#include "core/RoundEvents.h"
#include "progression/AbstractChallengeModel.h"

namespace hopscape {

/// A creep stomped while it still came out of its portal.
class AbortXEnemies final : public AbstractEventCountChallengeModel<EnemyAbortionEvent> {
 public:
  std::string_view ModelName() const override { return "AbortXEnemies"; }
};

/// A gem collected.
class CollectXGemsToday final : public AbstractEventCountChallengeModel<GemEvent> {
 public:
  std::string_view ModelName() const override { return "CollectXGemsToday"; }
};

/// A round that ended in the goat's death.
class CompleteXRounds final : public AbstractEventCountChallengeModel<PlayerDeathEvent> {
 public:
  std::string_view ModelName() const override { return "CompleteXRounds"; }
};

/// The goat's shades knocked off.
class LoseShadesXTimes final : public AbstractEventCountChallengeModel<LostShadesEvent> {
 public:
  std::string_view ModelName() const override { return "LoseShadesXTimes"; }
};

/// A round that beat the stored average.
class RaiseAverageScoreXTimes final : public AbstractEventCountChallengeModel<AverageScoreIncreaseEvent> {
 public:
  std::string_view ModelName() const override { return "RaiseAverageScoreXTimes"; }
};

/// Shades put on.
class RockShadesXTimes final : public AbstractEventCountChallengeModel<RockShadesEvent> {
 public:
  std::string_view ModelName() const override { return "RockShadesXTimes"; }
};

/// A gondola touched.
class TouchGondolaXTimes final : public AbstractEventCountChallengeModel<GondolaTouchEvent> {
 public:
  std::string_view ModelName() const override { return "TouchGondolaXTimes"; }
};

}  // namespace hopscape
