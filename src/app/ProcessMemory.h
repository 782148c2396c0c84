#pragma once
// The process's own memory, as the kernel counts it.

#include <optional>

namespace hopscape {

/// Resident memory (VmRSS), bytes; none where /proc/self/status cannot be read.
std::optional<double> ResidentBytes();

}  // namespace hopscape
