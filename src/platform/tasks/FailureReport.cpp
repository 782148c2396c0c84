#include "platform/tasks/FailureReport.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace hopscape {

namespace {
// Reports may come from any thread that runs task code; the handler is set once at start-up.
std::atomic<FailureHandler> g_handler{nullptr};

void ToStandardError(std::string_view what, const std::exception* error) {
  std::string line(what);
  line += error ? std::string(": ") + error->what() : std::string();
  line += "\n";
  std::fputs(line.c_str(), stderr);
}
}  // namespace

void SetFailureHandler(FailureHandler handler) { g_handler.store(handler, std::memory_order_release); }

void ReportFailure(std::string_view what, const std::exception* error) {
  FailureHandler handler = g_handler.load(std::memory_order_acquire);
  (handler ? handler : &ToStandardError)(what, error);
}

}  // namespace hopscape
