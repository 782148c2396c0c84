/*
 * Turns each Info, Warning or Error call into one stamped line through the shared Write, which
 * holds a single mutex while it picks the sink or standard error and writes there.
 */
#include "log/ServerLog.h"

#include <chrono>
#include <iostream>
#include <mutex>

#include "game/ServerClock.h"

namespace hopscape::server {

namespace {
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
ServerLog::Sink& CurrentSink() {
  static ServerLog::Sink sink;
  return sink;
}

void Write(const char* level, const std::string& message) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string line =
      IsoTime(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + " " + level + " " + message;
  // The sink runs while this lock is held, so a sink that logs or calls SetSink would lock the
  // same non-recursive mutex twice.
  std::lock_guard lock(LogMutex());
  if (CurrentSink()) {
    CurrentSink()(line);
  } else {
    std::cerr << line << '\n';
  }
}
}  // namespace

void ServerLog::Info(const std::string& message) { Write("info", message); }
void ServerLog::Warning(const std::string& message) { Write("warning", message); }
void ServerLog::Error(const std::string& message) { Write("error", message); }

void ServerLog::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  CurrentSink() = std::move(sink);
}

}  // namespace hopscape::server
