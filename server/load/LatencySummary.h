#pragma once
// Percentiles of a set of latencies (nearest rank).

#include <vector>

namespace hopscape::server::load {

struct LatencySummary {
  double P50 = 0;
  double P99 = 0;
  double Max = 0;
};

/// Zeros for an empty set.
LatencySummary Summarize(std::vector<double> latenciesMs);

}  // namespace hopscape::server::load
