#pragma once
// The process's own memory, as the kernel counts it.

#include <optional>
#include <string_view>

namespace hopscape {

/// Resident memory now (VmRSS), bytes; none where /proc/self/status cannot be read.
std::optional<double> ResidentBytes();

/// The most resident memory the process has had (the kernel's high-water mark, VmHWM), bytes:
/// exact however short the peak, unlike samples of the resident size.
std::optional<double> PeakResidentBytes();

/// A "Name:   1234 kB" line of a /proc status text, in bytes; none when absent or unreadable.
std::optional<double> StatusBytes(std::string_view statusText, std::string_view name);

}  // namespace hopscape
