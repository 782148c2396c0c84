#pragma once
// The log stream: plain text lines at four levels, to standard error, to a file in the data folder,
// and to subscribers (the error reporter listens). Callable from any thread: sinks are written under
// a lock, and subscribers always hear entries on the main thread.
//
// Never log a credential (login ids, auth codes, tickets).

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/ListenerList.h"
#include "platform/engine/Subscription.h"

namespace hopscape {

enum class LogLevel { Information = 0, Warning = 1, Error = 2, Exception = 3 };

/// Short upper-case name of a level ("INFO", "WARN", "ERROR", "EXCEPTION").
std::string_view LogLevelName(LogLevel level);

/// One line of the log as subscribers receive it.
struct LogEntry {
  LogLevel Level = LogLevel::Information;
  std::string Message;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Information, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  /// Logs an exception: its type-free message, prefixed by `context` when given.
  static void Exception(const std::exception& error, std::string_view context = {});
  static void Write(LogLevel level, std::string_view message);

  /// Subscribers hear every entry, on the main thread (entries from other threads are posted),
  /// until the returned subscription is reset or destroyed.
  [[nodiscard]] static Subscription Subscribe(Listener<LogEntry> listener);

  /// Lowest level written to standard error (default Information). Tests raise it to keep
  /// their output readable; subscribers and the file hear everything.
  static void SetConsoleLevel(LogLevel level);
  /// Appends every entry to `file` from now on (its folder is created); an empty path stops the
  /// file sink. Returns false, and logs a warning, when the file cannot be opened.
  static bool SetFile(const std::filesystem::path& file);
};

}  // namespace hopscape
