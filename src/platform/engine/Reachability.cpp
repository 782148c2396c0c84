/*
 * Keeps the process-wide source in one static pointer, which Install swaps and Current reads.
 */
#include "platform/engine/Reachability.h"

#include <utility>

namespace hopscape {

namespace {
std::unique_ptr<IReachability>& Installed() {
  static std::unique_ptr<IReachability> source;
  return source;
}
}  // namespace

IReachability& Reachability::Current() {
  auto& source = Installed();
  // Covers both the first use and an installed null, so there is a source to return.
  if (!source) source = std::make_unique<DesktopReachability>();
  return *source;
}

std::unique_ptr<IReachability> Reachability::Install(std::unique_ptr<IReachability> source) {
  return std::exchange(Installed(), std::move(source));
}

}  // namespace hopscape
