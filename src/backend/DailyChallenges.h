#pragma once
// DailyChallenges: what a round end needs of today's daily challenges: the day value of today's
// set, the difficulties completed and not yet reported, and marking those the server paid. Until
// the game has its challenges, the set is empty: no difficulty is ever completed and the day value
// is today's local midnight. Like every backend service it is ready only once the session is.

#include <cstdint>
#include <vector>

#include "core/AsyncSvc.h"

namespace hopscape {

/// One challenge award of a round end; Difficulty -1 is the bonus for completing all three.
struct DailyChallengeReward {
  std::int32_t Difficulty = 0;
  std::int32_t Xp = 0;
};

class DailyChallenges : public AsyncSvc {
 public:
  /// The day value of today's set: the Unix time of today's local midnight.
  std::int32_t DayValue() const;
  /// Difficulties of today's completed, unreported challenges, in the order of today's set.
  std::vector<std::int32_t> CompletedUnreportedDifficulties() const { return {}; }
  /// Marks the challenges of `rewards` as reported (a bonus entry marks the bonus).
  void MarkChallengesReported(const std::vector<DailyChallengeReward>& rewards);

 protected:
  void LoadData() override;

 private:
  static Task<void> RunLoad(std::shared_ptr<DailyChallenges> self);
};

}  // namespace hopscape
