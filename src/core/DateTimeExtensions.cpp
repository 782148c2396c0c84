/*
 * Converts system-clock times to and from fixed-layout UTC text with 100 ns ticks. Writing splits
 * the time into a calendar day and a time of day. Reading walks the text once with a shared
 * position `at` that Digits and Expect move forward, gives up with no value at the first mismatch,
 * and applies the offset last.
 */
#include "core/DateTimeExtensions.h"

#include <cctype>
#include <cstdio>

namespace hopscape {

std::string ToRoundTripString(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;  // 100 ns
  // Flooring keeps the remainder non-negative before 1970: one second before the epoch gives
  // 1969-12-31 and 23:59:59.
  const auto day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss<Ticks> time{floor<Ticks>(t - day)};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<long long>(time.subseconds().count()));
  return text;
}

namespace {

// Reads `count` digits at `at` into `value`; false when any is not a digit or the text ends.
bool Digits(std::string_view text, std::size_t& at, int count, int& value) {
  // Checked once for the whole run, so the loop's reads stay inside the text.
  if (at + static_cast<std::size_t>(count) > text.size()) return false;
  value = 0;
  for (int k = 0; k < count; ++k) {
    const char c = text[at++];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> FromRoundTripString(std::string_view text) {
  using namespace std::chrono;
  std::size_t at = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!Digits(text, at, 4, y) || !Expect(text, at, '-') || !Digits(text, at, 2, mo) || !Expect(text, at, '-') ||
      !Digits(text, at, 2, d) || !Expect(text, at, 'T') || !Digits(text, at, 2, h) || !Expect(text, at, ':') ||
      !Digits(text, at, 2, mi) || !Expect(text, at, ':') || !Digits(text, at, 2, s))
    return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Digits alone let 2026-02-30 or hour 24 through; they are refused here, as is a leap second
  // written as 60.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  std::int64_t ticks = 0;  // 100 ns
  if (at < text.size() && text[at] == '.') {
    ++at;
    int n = 0;
    for (; n < 7 && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++n) ticks = ticks * 10 + (text[at++] - '0');
    if (n == 0) return std::nullopt;
    // Scales a short fraction to ticks: ".5" reads 5, then six multiplications give 5000000. An
    // eighth digit stays unread and fails the end-of-text test below.
    for (; n < 7; ++n) ticks *= 10;
  }
  seconds offset{0};
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int sign = text[at++] == '-' ? -1 : 1;
    int oh = 0, om = 0;
    if (!Digits(text, at, 2, oh) || !Expect(text, at, ':') || !Digits(text, at, 2, om) || oh > 23 || om > 59) return std::nullopt;
    offset = seconds{sign * (oh * 3600 + om * 60)};
  }
  if (at != text.size()) return std::nullopt;
  using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const auto local = sys_days{date} + hours{h} + minutes{mi} + seconds{s} + Ticks{ticks};
  // The offset is how far local time runs ahead of UTC, so it is subtracted: 12:00+02:00 becomes
  // 10:00 UTC.
  return time_point_cast<system_clock::duration>(local - offset);
}

}  // namespace hopscape
