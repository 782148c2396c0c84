#pragma once
// Collects what the log stream says while it is alive; made with a level, the log writes from that
// level up until it goes (debug lines are not written otherwise).

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace hopscape::testing {

class LogCapture {
 public:
  LogCapture() = default;
  explicit LogCapture(LogLevel lowest) : _levelBefore(Log::Level()) { Log::SetLevel(lowest); }
  ~LogCapture() { Log::SetLevel(_levelBefore); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return _entries; }
  /// Entries at `level` or above.
  std::vector<std::string> AtLeast(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : _entries)
      if (e.Level >= level) out.push_back(e.Message);
    return out;
  }
  // Case-sensitive substring search; false when nothing was logged.
  bool Contains(const std::string& fragment) const {
    for (const auto& e : _entries)
      if (e.Message.find(fragment) != std::string::npos) return true;
    return false;
  }

 private:
  void OnEntry(const LogEntry& entry) { _entries.push_back(entry); }
  LogLevel _levelBefore = Log::Level();
  std::vector<LogEntry> _entries;
  // Last, so it goes first.
  Subscription _subscription = Log::Subscribe(Listener<LogEntry>::Of<&LogCapture::OnEntry>(this));
};

}  // namespace hopscape::testing
