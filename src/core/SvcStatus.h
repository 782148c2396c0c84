#pragma once

#include <cstdint>

#include "platform/tasks/Task.h"

namespace hopscape {

/// Result of a service load. No other value is ever given.
enum class SvcStatus : std::int32_t { LoadSuccess = 1, LoadFail = -1 };

/// Something whose data is loaded asynchronously; see AsyncSvc.
class IAsyncLoad {
 public:
  virtual ~IAsyncLoad() = default;
  /// The current load, or a new one when none ran or the last one failed.
  virtual Task<SvcStatus> Load() = 0;
};

}  // namespace hopscape
