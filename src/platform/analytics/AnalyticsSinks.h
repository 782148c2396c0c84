#pragma once
// AnalyticsSinks: the process-wide list of installed analytics sinks. Start-up installs the
// engine's event file and the analytics service client; tests install a fake.

#include <memory>
#include <vector>

#include "platform/analytics/IAnalyticsSink.h"

namespace hopscape {

class AnalyticsSinks {
 public:
  /// Adds `sink` to the list and keeps it; returns it. Main thread only.
  static IAnalyticsSink& Install(std::unique_ptr<IAnalyticsSink> sink);
  /// Takes `sink` out of the list and hands it back (null when it was not installed).
  static std::unique_ptr<IAnalyticsSink> Remove(const IAnalyticsSink& sink);
  /// Drops every sink (shutdown, tests).
  static void RemoveAll();
  /// Every sink sends or writes out what is waiting.
  static void FlushAll();
  /// The installed sinks, in order of installation.
  static const std::vector<std::unique_ptr<IAnalyticsSink>>& All();
};

}  // namespace hopscape
