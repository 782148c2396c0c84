/*
 * Owns the sinks in one vector that every method reaches without a lock, so calls must not overlap
 * across threads.
 */
#include "platform/analytics/AnalyticsSinks.h"

#include <algorithm>

namespace hopscape {

namespace {
std::vector<std::unique_ptr<IAnalyticsSink>>& List() {
  static std::vector<std::unique_ptr<IAnalyticsSink>> sinks;
  return sinks;
}
}  // namespace

IAnalyticsSink& AnalyticsSinks::Install(std::unique_ptr<IAnalyticsSink> sink) {
  List().push_back(std::move(sink));
  // Refers to the sink itself, not the vector's slot, so it stays valid when the list grows.
  return *List().back();
}

std::unique_ptr<IAnalyticsSink> AnalyticsSinks::Remove(const IAnalyticsSink& sink) {
  auto& list = List();
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.get() == &sink; });
  if (it == list.end()) return nullptr;
  // Moved out first: erasing a slot that still owned the sink would destroy it.
  std::unique_ptr<IAnalyticsSink> out = std::move(*it);
  list.erase(it);
  return out;
}

void AnalyticsSinks::RemoveAll() { List().clear(); }

void AnalyticsSinks::FlushAll() {
  for (const auto& sink : List()) sink->FlushPending();
}

const std::vector<std::unique_ptr<IAnalyticsSink>>& AnalyticsSinks::All() { return List(); }

}  // namespace hopscape
