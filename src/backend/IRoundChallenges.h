#pragma once
// IRoundChallenges: what a round end needs of today's daily challenges. The challenge service,
// on a floor above, implements it; the round manager hands it to its cloud rounds.

#include <cstdint>
#include <vector>

#include "backend/DailyChallengeReward.h"
#include "core/SvcStatus.h"

namespace hopscape {

class IRoundChallenges {
 public:
  virtual ~IRoundChallenges() = default;
  /// True once today's challenges loaded successfully.
  virtual bool ReadyForRounds() const = 0;
  /// The day value of today's set: the Unix time of today's local midnight.
  virtual std::int32_t GetDayEpoch() const = 0;
  /// Difficulties of today's completed, unreported challenges, in the order of today's set.
  virtual std::vector<std::int32_t> GetCompletedUnreportedChallenges() = 0;
  /// The load a round waits for before it uses the above.
  virtual IAsyncLoad& Loading() = 0;
  /// Marks the challenges the server paid in `rewards` as reported, in order.
  virtual void MarkChallengesReported(const std::vector<DailyChallengeReward>& rewards) = 0;
};

}  // namespace hopscape
