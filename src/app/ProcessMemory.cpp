/*
 * Answers each query by reading the process's status text afresh and scanning it for one named
 * line. ResidentBytes and PeakResidentBytes differ just in the name they pass on, and no state is
 * kept between calls.
 */
#include "app/ProcessMemory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace hopscape {

namespace {
std::optional<double> OwnStatus(std::string_view name) {
  std::ifstream status("/proc/self/status");
  if (!status) return std::nullopt;
  std::ostringstream text;
  text << status.rdbuf();
  return StatusBytes(text.view(), name);
}
}  // namespace

std::optional<double> StatusBytes(std::string_view statusText, std::string_view name) {
  for (std::size_t at = 0; at < statusText.size();) {
    const auto end = std::min(statusText.find('\n', at), statusText.size());
    std::string_view line = statusText.substr(at, end - at);
    // Without a final newline, end is the text's size, so this steps past it and the loop stops.
    at = end + 1;
    // The colon test rejects longer names that merely start with `name`. "VmHWM:  1234 kB" yields
    // 1234 * 1024 = 1263616 bytes.
    if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':') continue;
    line.remove_prefix(name.size() + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    double kib = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kib);
    if (error != std::errc()) return std::nullopt;
    return kib * 1024.0;
  }
  return std::nullopt;
}

std::optional<double> ResidentBytes() { return OwnStatus("VmRSS"); }

std::optional<double> PeakResidentBytes() { return OwnStatus("VmHWM"); }

}  // namespace hopscape
