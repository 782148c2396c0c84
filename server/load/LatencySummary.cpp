/*
 * Sorts a private copy of the latencies once, then reads each percentile as an actual sample from
 * the sorted order.
 */
#include "LatencySummary.h"

#include <algorithm>
#include <cmath>

namespace hopscape::server::load {

namespace {

double Percentile(const std::vector<double>& sorted, double fraction) {
  // With 10 samples, 0.50 gives rank 5 and index 4, and 0.99 gives rank 10, the largest.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

LatencySummary Summarize(std::vector<double> latenciesMs) {
  if (latenciesMs.empty()) return {};
  std::sort(latenciesMs.begin(), latenciesMs.end());
  return {Percentile(latenciesMs, 0.50), Percentile(latenciesMs, 0.99), latenciesMs.back()};
}

}  // namespace hopscape::server::load
