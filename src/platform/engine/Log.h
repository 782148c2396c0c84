#pragma once
// The log stream: plain text lines at five levels, to standard error, to a file in the data folder,
// and to subscribers (the error reporter listens). Callable from any thread: sinks are written under
// a lock, and subscribers always hear entries on the main thread.
//
// Never log a credential (login ids, auth codes, tickets).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/ListenerList.h"
#include "platform/engine/Subscription.h"

namespace hopscape {

/// Debug lines trace the game's inner workings (many a second in play); they are dropped, before
/// any text is made of them, unless the log is set to write them.
enum class LogLevel { Debug = -1, Information = 0, Warning = 1, Error = 2, Exception = 3 };

/// Short upper-case name of a level ("DEBUG", "INFO", "WARN", "ERROR", "EXCEPTION").
std::string_view LogLevelName(LogLevel level);

/// One line of the log as subscribers receive it.
struct LogEntry {
  LogLevel Level = LogLevel::Information;
  std::string Message;
};

/// The process's log: one stream for every world in it.
class Log {
 public:
  static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
  static void Info(std::string_view message) { Write(LogLevel::Information, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  /// Logs an exception: its type-free message, prefixed by `context` when given.
  static void Exception(const std::exception& error, std::string_view context = {});
  /// Does nothing (and allocates nothing) for a level below Level().
  static void Write(LogLevel level, std::string_view message);

  /// Lowest level written anywhere, file, standard error and subscribers (default Information).
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  /// Whether a line at `level` is written: callers that build a line's text check it first.
  static bool Writes(LogLevel level) { return level >= Level(); }

  /// Subscribers hear every entry, on the main thread (entries from other threads wait for the
  /// main thread's next entry or frame), until the returned subscription is reset or destroyed.
  [[nodiscard]] static Subscription Subscribe(Listener<LogEntry> listener);
  /// Makes the calling thread the main thread, the one subscribers hear on (worlds do it as
  /// they are made; until then it is the thread that first used the log).
  static void BindToCurrentThread();
  /// Main thread: hands subscribers the entries other threads wrote since the last call. The
  /// frame loop calls it once a frame, before the posted work runs.
  static void DeliverFromOtherThreads();

  /// Lowest level written to standard error (default Information). Tests raise it to keep
  /// their output readable; subscribers and the file hear everything from Level() up.
  static void SetConsoleLevel(LogLevel level);
  /// Appends every entry to `file` from now on (its folder is created); an empty path stops the
  /// file sink. Once the file would pass `limitBytes` it becomes `file` + ".1" (replacing the one
  /// before) and a fresh file is begun, so a long-running game keeps at most about twice the limit.
  /// Returns false, and logs a warning, when the file cannot be opened or is not a regular file.
  static bool SetFile(const std::filesystem::path& file, std::uintmax_t limitBytes = FILE_LIMIT);

  /// Default size at which the log file is set aside.
  static constexpr std::uintmax_t FILE_LIMIT = 4u << 20;
};

}  // namespace hopscape
