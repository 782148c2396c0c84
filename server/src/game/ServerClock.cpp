/*
 * Reads the system clock with the offset added, and writes a millisecond time as UTC text.
 */
#include "game/ServerClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace hopscape::server {

std::int64_t ServerClock::NowUs() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count() + _offsetUs.load();
}

std::string IsoTime(std::int64_t unixMs) {
  // Flooring keeps the millisecond part between 0 and 999 for times before 1970: -1 ms becomes
  // second -1 and 999 ms, 1969-12-31T23:59:59.999Z.
  const std::time_t seconds = static_cast<std::time_t>(ServerClock::FloorDiv(unixMs, 1000));
  const int millis = static_cast<int>(unixMs - static_cast<std::int64_t>(seconds) * 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];  // room for any year the compiler can imagine, not just four digits
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

}  // namespace hopscape::server
