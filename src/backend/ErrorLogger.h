#pragma once
// ErrorLogger: turns logged errors and exceptions into analytics events ("Error", "Exception"),
// at most MaxErrorsPerMinute in a burst and one more per cool-down after that, so an error storm
// cannot flood the analytics service. Lives on a scene object of the persistent scene.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class ErrorLogger : public Component {
 public:
  /// Ceiling of the error counter; set before the component awakes.
  int MaxErrorsPerMinute = 10;
  /// Longest "log" and "stack" property, characters.
  int MaxEventPropertyLength = 255;

  /// Reports one log entry when it is an error or an exception and the rate allows. Main thread.
  void OnLogMessageReceived(std::string_view message, std::string_view stackTrace, LogLevel type);

  /// Errors counted against the rate; one is forgiven per cool-down.
  int CurrentErrorsPerMinute() const { return currentErrorsPerMinute; }
  /// Seconds of real time between two decrements of the counter.
  double CooldownTime() const { return cooldownTime; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLogEntry(const LogEntry& entry) { OnLogMessageReceived(entry.Message, {}, entry.Level); }
  Task<void> Cooldown();

  double cooldownTime = 6;
  int currentErrorsPerMinute = 0;
  bool _reporting = false;
  Subscription _logEntries;
};

}  // namespace hopscape
