/*
 * Flushes every sink on pause and on quit; coming back from a pause flushes nothing.
 */
#include "backend/AnalyticsFlush.h"

#include "platform/analytics/AnalyticsSinks.h"

namespace hopscape {

void AnalyticsFlush::OnApplicationPause(bool paused) {
  if (paused) AnalyticsSinks::FlushAll();
}

void AnalyticsFlush::OnApplicationQuit() { AnalyticsSinks::FlushAll(); }

}  // namespace hopscape
