/*
 * Passes each call on to the trackers, which the set owns.
 */
#include "progression/DailyChallengeSet.h"

#include <algorithm>

namespace hopscape {

bool DailyChallengeSet::AllCompleted() const {
  return std::ranges::all_of(All, [](const auto& tracker) { return tracker->IsCompleted(); });
}

void DailyChallengeSet::StartTracking() {
  for (const auto& tracker : All) tracker->StartTrackingPublic();
}

void DailyChallengeSet::StopTracking() {
  for (const auto& tracker : All) tracker->StopTrackingPublic();
}

void DailyChallengeSet::Dispose() {
  // Tracking ends while the trackers still exist; clear() then destroys them, since the set holds
  // their unique_ptrs.
  StopTracking();
  All.clear();
}

}  // namespace hopscape
