#include "backend/LocalTime.h"

namespace hopscape {

std::int64_t LocalTime::UtcOffsetSeconds(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

std::int64_t LocalTime::LocalMidnight(std::time_t t) {
  const std::int64_t offset = UtcOffsetSeconds(t);
  const std::int64_t local = static_cast<std::int64_t>(t) + offset;
  // Floor division: a time before 1970 still lands on its own day.
  const std::int64_t day = (local >= 0 ? local : local - 86399) / 86400;
  return day * 86400 - offset;
}

}  // namespace hopscape
