#include "backend/DailyChallenges.h"

#include "backend/Cloud.h"
#include "backend/LocalTime.h"
#include "platform/engine/Log.h"

namespace hopscape {

std::int32_t DailyChallenges::DayValue() const {
  return static_cast<std::int32_t>(LocalTime::LocalMidnight(std::time(nullptr)));
}

void DailyChallenges::MarkChallengesReported(const std::vector<DailyChallengeReward>& rewards) {
  // With an empty set the server has nothing of today's to pay; an award names a challenge this
  // device never had, so there is nothing to mark.
  if (!rewards.empty())
    Log::Warning("DailyChallenges: the round end paid " + std::to_string(rewards.size()) +
                 " challenges of a set this device does not hold");
}

void DailyChallenges::LoadData() { RunLoad(Svc::Share<DailyChallenges>()); }

Task<void> DailyChallenges::RunLoad(std::shared_ptr<DailyChallenges> self) {
  const Task<bool> cloud = Cloud::WaitUntilLoaded();
  co_await cloud.Done();
  if (!cloud.IsCompletedSuccessfully() || !cloud.Result()) {
    Log::Warning("DailyChallenges: unable to load. Cloud startup failed.");
    self->AsyncLoadFailed();
    co_return;
  }
  self->AsyncCompleteLoad();
}

}  // namespace hopscape
