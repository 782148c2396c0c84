/*
 * Passes error and exception log entries on as analytics events under a rate limit. Awake
 * subscribes to the log and starts the cool-down coroutine; each reported entry raises a shared
 * counter and the coroutine lowers it by one per interval. Entries that arrive while the counter
 * is at its ceiling are dropped, not queued.
 */
#include "backend/ErrorLogger.h"

#include <string>

#include "backend/AnalyticsEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Waits.h"

namespace hopscape {

namespace {

// The first `maxChars` characters of UTF-8 `text`, never splitting a character.
std::string_view CutChars(std::string_view text, int maxChars) {
  if (maxChars <= 0) return {};
  int chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    // Only a lead byte counts as a character. With "aéb" and a limit of 2, the cut falls at byte
    // 3, before "b", and keeps both bytes of "é".
    if (!continuation && chars++ == maxChars) return text.substr(0, i);
  }
  return text;
}

}  // namespace

void ErrorLogger::Awake() {
  _logEntries = Log::Subscribe(Listener<LogEntry>::Of<&ErrorLogger::OnLogEntry>(this));
  // Whole seconds: 10 per minute gives 6, 7 gives 8. The guard avoids a division by zero; with a
  // ceiling of 0 nothing is reported anyway.
  if (MaxErrorsPerMinute > 0) cooldownTime = 60 / MaxErrorsPerMinute;
  StartCoroutine([this] { return Cooldown(); });
}

void ErrorLogger::OnDestroy() {
  _logEntries.Reset();
  StopAllCoroutines();
}

void ErrorLogger::OnLogMessageReceived(std::string_view message, std::string_view stackTrace, LogLevel type) {
  if (type != LogLevel::Error && type != LogLevel::Exception) return;
  // An error logged while an error is being reported (by a sink, say) would report itself for ever.
  if (_reporting) return;
  if (currentErrorsPerMinute >= MaxErrorsPerMinute) return;
  ++currentErrorsPerMinute;

  // Clears the flag on every way out, including an exception from the sending code.
  struct Reporting {
    bool& Flag;
    explicit Reporting(bool& flag) : Flag(flag) { Flag = true; }
    ~Reporting() { Flag = false; }
  } reporting(_reporting);
  const std::string_view log = message.empty() ? std::string_view("No log") : CutChars(message, MaxEventPropertyLength);
  const std::string_view stack =
      stackTrace.empty() ? std::string_view("No stack") : CutChars(stackTrace, MaxEventPropertyLength);
  AnalyticsEvent(type == LogLevel::Error ? "Error" : "Exception")
      .AddInt("error_rate", currentErrorsPerMinute)
      .AddString("log", log)
      .AddString("stack", stack)
      .Send();
}

Task<void> ErrorLogger::Cooldown() {
  // Has no end of its own; OnDestroy stops it.
  for (;;) {
    co_await WaitRealSeconds(cooldownTime);
    if (currentErrorsPerMinute > 0) --currentErrorsPerMinute;
  }
}

}  // namespace hopscape
