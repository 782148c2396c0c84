#pragma once
// LocalTime: the device's time zone as the backend is told it.

#include <cstdint>
#include <ctime>

namespace hopscape {

class LocalTime {
 public:
  /// Seconds east of UTC of the local time zone at `t`.
  static std::int64_t UtcOffsetSeconds(std::time_t t);
};

}  // namespace hopscape
