#pragma once
// ServerClock: the server's time and the calendar derived from it. The offset lets tests move a
// running server through days without waiting.

#include <atomic>
#include <cstdint>
#include <string>

namespace hopscape::server {

class ServerClock {
 public:
  static constexpr std::int64_t SECONDS_PER_DAY = 86400;

  /// Unix time in microseconds (system clock plus the offset).
  std::int64_t NowUs() const;
  std::int64_t NowMs() const { return NowUs() / 1000; }
  std::int64_t NowSeconds() const { return NowUs() / 1'000'000; }
  /// Days since 1970-01-01 UTC; the "Daily" board turns over at each.
  std::int64_t UtcDay() const { return FloorDiv(NowSeconds(), SECONDS_PER_DAY); }

  /// Moves the clock by `microseconds` (tests).
  void Advance(std::int64_t microseconds) { _offsetUs += microseconds; }

  static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

 private:
  std::atomic<std::int64_t> _offsetUs{0};
};

/// ISO 8601 UTC text of a Unix time in milliseconds ("2027-01-02T21:04:39.123Z").
std::string IsoTime(std::int64_t unixMs);

}  // namespace hopscape::server
