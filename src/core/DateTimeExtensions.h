#pragma once
// Date and time helpers: StartOfWeek (weeks run from Sunday; the daily challenges of a week are
// chosen per week) and the round-trip text form dates are stored in.

#include <chrono>
#include <concepts>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace hopscape {

/// The Sunday of `t`'s week at `t`'s time of day: t minus (day of week) days, Sunday being 0.
/// For system-clock (UTC) or local time points of second or finer resolution.
template <class Clock, class Duration>
  requires((std::same_as<Clock, std::chrono::system_clock> || std::same_as<Clock, std::chrono::local_t>) &&
           std::ratio_less_equal_v<typename Duration::period, std::ratio<1>>)
constexpr std::chrono::time_point<Clock, Duration> StartOfWeek(std::chrono::time_point<Clock, Duration> t) {
  // floor, not a cast: a time before 1970 must land on its own calendar day, not the next.
  const auto day = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::weekday weekday{day};
  return t - std::chrono::duration_cast<Duration>(std::chrono::days{weekday.c_encoding()});
}

/// `t` in UTC in the round-trip form: "2026-12-22T21:59:28.1234567Z" (seven fractional digits,
/// rounded down to 100 ns).
std::string ToRoundTripString(std::chrono::system_clock::time_point t);
/// Reads the round-trip form back: "YYYY-MM-DDTHH:MM:SS", up to seven fractional digits, then "Z"
/// or an offset "+HH:MM" / "-HH:MM" (none reads as UTC). None for any other text or a field out
/// of its range.
std::optional<std::chrono::system_clock::time_point> FromRoundTripString(std::string_view text);

}  // namespace hopscape
