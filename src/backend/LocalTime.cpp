/*
 * Takes the offset from the C library, including daylight saving time at that moment.
 */
#include "backend/LocalTime.h"

namespace hopscape {

std::int64_t LocalTime::UtcOffsetSeconds(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

}  // namespace hopscape
