#pragma once
// DailyChallengeSet: the trackers of one day, in the order they were built (Easy, Medium, Hard
// for a drawn day).

#include <memory>
#include <vector>

#include "progression/AbstractChallengeModel.h"

namespace hopscape {

class DailyChallengeSet {
 public:
  std::vector<std::unique_ptr<AbstractChallengeModel>> All;

  void Add(std::unique_ptr<AbstractChallengeModel> tracker) { All.push_back(std::move(tracker)); }
  /// True when every tracker is complete (also for an empty set).
  bool AllCompleted() const;
  /// Starts every tracker that is not complete.
  void StartTracking();
  void StopTracking();
  /// Stops tracking and drops the trackers.
  void Dispose();
};

}  // namespace hopscape
