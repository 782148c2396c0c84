/*
 * Statistics are read and written straight through the settings store, with no copy held here, so
 * each call sees the latest value. Setters and increments do not save by themselves;
 * RecordRoundEnd flushes, and other callers use Flush.
 */
#include "progression/StatTracker.h"

#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"

namespace hopscape {

namespace {
// Statistics are counted on every stomp: build their keys in one reused buffer (main thread only)
// so counting allocates nothing once the longest key has been seen.
std::string_view KeyInBuffer(std::string_view statName) {
  // The returned view points into this buffer and the next call overwrites it, so use it up before
  // building another key.
  static std::string buffer;
  buffer.assign(StatTracker::NAMESPACE);
  buffer += statName;
  return buffer;
}
}  // namespace

std::string StatTracker::Key(std::string_view statName) {
  std::string key(NAMESPACE);
  key += statName;
  return key;
}

std::int32_t StatTracker::IncrementInt(std::string_view statName, std::int32_t amount) {
  return Settings::Store().AddInt(KeyInBuffer(statName), amount);
}

void StatTracker::SetInt(std::string_view statName, std::int32_t value) { Settings::Store().SetInt(KeyInBuffer(statName), value); }

std::int32_t StatTracker::GetInt(std::string_view statName, std::int32_t defaultValue) {
  return Settings::Store().GetInt(KeyInBuffer(statName), defaultValue);
}

void StatTracker::SetFloat(std::string_view statName, float value) { Settings::Store().SetFloat(KeyInBuffer(statName), value); }

float StatTracker::GetFloat(std::string_view statName, float defaultValue) {
  return Settings::Store().GetFloat(KeyInBuffer(statName), defaultValue);
}

bool StatTracker::SetIntIfHigher(std::string_view statName, std::int32_t value) {
  // A missing statistic reads as 0, so zero or a negative value is not stored as a first best.
  if (value <= GetInt(statName, 0)) return false;
  SetInt(statName, value);
  return true;
}

float StatTracker::RecordRoundEnd(float lastRoundSeconds) {
  const std::int32_t n = IncrementInt(GAMES_PLAYED, 1);
  const float previous = GetFloat(AVERAGE_TIME_SECONDS, 0.0f);
  // n already includes this round: with previous 10, n 3 and a last round of 40, (40 + 10 * 2) / 3
  // = 20. At n = 1 the old average has weight 0.
  const float average = (lastRoundSeconds + previous * static_cast<float>(n - 1)) / static_cast<float>(n);
  SetFloat(AVERAGE_TIME_SECONDS, average);
  Flush();
  std::ostringstream message;
  message << "Saved new average: " << average;
  Log::Info(message.str());
  return average;
}

void StatTracker::Flush() { Settings::Store().Save(); }

}  // namespace hopscape
