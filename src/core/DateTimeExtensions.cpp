/*
 * Formats a UTC time point as text by splitting it into a calendar date and a time of day in 100
 * ns ticks.
 */
#include "core/DateTimeExtensions.h"

#include <cstdio>

namespace hopscape {

std::string ToRoundTripString(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;  // 100 ns
  // Flooring keeps t - day non-negative before 1970: one second before the epoch gives 1969-12-31
  // and 23:59:59.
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

}  // namespace hopscape
