/*
 * Decides whether the player sees the challenge footers and picks the easiest unfinished
 * challenge.
 */
#include "ui/ChallengeFooters.h"

#include "backend/User.h"
#include "core/Svc.h"
#include "progression/DailyChallengeSet.h"

namespace hopscape::ChallengeFooters {

bool PlayerSeesFooters() {
  if (!Svc::Exists<User>()) return false;
  const User& user = Svc::Get<User>();
  // The profile is tested before its level is read. Level 4 gives false, level 5 true.
  return user.AsyncReadyForUse() && user.ReadOnlyData() && user.ReadOnlyData()->Level > MIN_LEVEL_SHOWN_ABOVE;
}

const AbstractChallengeModel* EasiestOpen(const DailyChallengeSet* today) {
  if (today == nullptr || today->AllCompleted()) return nullptr;
  const AbstractChallengeModel* easiest = nullptr;
  // The strict comparison keeps the first among equals: open difficulties 3, 2, 2 give the second
  // tracker.
  for (const auto& tracker : today->All)
    if (tracker && !tracker->IsCompleted() && (easiest == nullptr || tracker->Definition.Difficulty < easiest->Definition.Difficulty))
      easiest = tracker.get();
  return easiest;
}

}  // namespace hopscape::ChallengeFooters
