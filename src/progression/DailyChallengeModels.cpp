/*
 * Creates the tracker for a challenge definition from the model name in the title data. A fixed
 * table pairs each name with a function that builds the matching class, and the constructor copies
 * the table into a lookup by name. GetConcreteChallenge finds the name, builds the tracker and
 * initializes it, which also loads its stored progress. Tracking does not begin here; the
 * tracker's owner has to start it.
 */
#include "progression/DailyChallengeModels.h"

#include "platform/engine/Log.h"
#include "progression/ChallengeCounters.h"
#include "progression/PickupChallenges.h"
#include "progression/RoundTimeChallenges.h"
#include "progression/StompChallenges.h"

namespace hopscape {

namespace {
// Gives every model class a creator of the same signature, so plain function pointers fit in one
// table. The result is owned through the base class, whose virtual destructor makes that valid.
template <class T>
std::unique_ptr<AbstractChallengeModel> Make() {
  return std::make_unique<T>();
}
}  // namespace

const std::array<DailyChallengeModels::Model, DailyChallengeModels::MODEL_COUNT>& DailyChallengeModels::AllModels() {
  // Built once, on the first call. A new model needs a row here and a matching MODEL_COUNT: too
  // many rows do not compile, and too few leave value-initialized entries that the constructor
  // would also enter in the lookup.
  static const std::array<Model, MODEL_COUNT> models = {{
      {"AbortXEnemies", &Make<AbortXEnemies>},
      {"CollectXGemsInARound", &Make<CollectXGemsInARound>},
      {"CollectXGemsToday", &Make<CollectXGemsToday>},
      {"CompleteXRounds", &Make<CompleteXRounds>},
      {"DeployXPowerUpYTimes", &Make<DeployXPowerUpYTimes>},
      {"DontJumpForXSeconds", &Make<DontJumpForXSeconds>},
      {"GetXStreakOfEnemyTypeYTimes", &Make<GetXStreakOfEnemyTypeYTimes>},
      {"GetXStreakYTimes", &Make<GetXStreakYTimes>},
      {"JumpXTimes", &Make<JumpXTimes>},
      {"KillXEnemiesOfType", &Make<KillXEnemiesOfType>},
      {"KnockXHatsOfEnemyType", &Make<KnockXHatsOfEnemyType>},
      {"LoseShadesXTimes", &Make<LoseShadesXTimes>},
      {"RaiseAverageScoreXTimes", &Make<RaiseAverageScoreXTimes>},
      {"ReachXSecondsWithNoStomps", &Make<ReachXSecondsWithNoStomps>},
      {"ReachXSecondsWithTrail", &Make<ReachXSecondsWithTrail>},
      {"ReachXSecondsYTimes", &Make<ReachXSecondsYTimes>},
      {"RockShadesBeforeXTime", &Make<RockShadesBeforeXTime>},
      {"RockShadesXTimes", &Make<RockShadesXTimes>},
      {"TouchGondolaXTimes", &Make<TouchGondolaXTimes>},
      {"WearAnyShadesAndXCape", &Make<WearAnyShadesAndXCape>},
      {"StayOnGondolasXSeconds", &Make<StayOnGondolasXSeconds>},
      {"ReachGondolasInXRounds", &Make<ReachGondolasInXRounds>},
  }};
  return models;
}

DailyChallengeModels::DailyChallengeModels() {
  for (const Model& model : AllModels()) _allModelsLookup.emplace(std::string(model.Name), model.Create);
}

std::unique_ptr<AbstractChallengeModel> DailyChallengeModels::GetConcreteChallenge(
    const DailyChallengeDefinition& definition) const {
  // The name must match a table row exactly, including case.
  const auto it = _allModelsLookup.find(definition.Model);
  if (it == _allModelsLookup.end()) {
    Log::Warning("Failed to load challenge model " + definition.Model);
    // An unknown model gives null, so the caller must check before using the result.
    return nullptr;
  }
  std::unique_ptr<AbstractChallengeModel> tracker = it->second();
  // Initialize takes its argument by value, so the tracker holds its own copy and does not depend
  // on the lifetime of the definition passed in.
  tracker->Initialize(definition);
  return tracker;
}

}  // namespace hopscape
