/*
 * Finds the VmRSS line in /proc/self/status and scales its figure from KiB to bytes.
 */
#include "app/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace hopscape {

std::optional<double> ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (!line.starts_with("VmRSS:")) continue;
    std::istringstream fields(line.substr(6));
    double kib = 0;
    // A figure of 2048 returns 2097152.
    if (fields >> kib) return kib * 1024.0;
  }
  return std::nullopt;
}

}  // namespace hopscape
