/*
 * Turns each accepted message into one timestamped line for standard error and the file, and into
 * an entry for subscribers. A single lock guards the sinks, the file's byte count and the queue of
 * entries from other threads, while the level is an atomic checked before anything is built.
 * Main-thread writes deliver the queue first and then their own entry; writes from other threads
 * only queue theirs. Subscribers are called after the lock is released, so a listener that logs
 * can take it again.
 */
#include "platform/engine/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/RegularFile.h"

namespace hopscape {

namespace {
struct LogSinks {
  std::mutex Lock;
  LogLevel ConsoleLevel = LogLevel::Information;
  std::ofstream File;
  std::filesystem::path FilePath;
  std::uintmax_t FileBytes = 0;  // written to the open file, counting what it held before
  std::uintmax_t FileLimit = 0;
  ListenerList<LogEntry> Subscribers;
  std::thread::id MainThread = std::this_thread::get_id();
  std::vector<LogEntry> FromOtherThreads;  // waiting for the main thread
  // Whether FromOtherThreads holds anything: the main thread asks every frame, and nearly always
  // the answer is no, which it reads without taking the lock.
  std::atomic<bool> Waiting{false};
};

// Read on every line, by any thread, without the lock.
std::atomic<LogLevel> g_level{LogLevel::Information};

LogSinks& Sinks() {
  static LogSinks sinks;
  return sinks;
}

std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

void Notify(LogEntry entry) { Sinks().Subscribers.Dispatch(entry); }

// Under the lock. False when no file could be opened.
bool OpenFile(LogSinks& sinks) {
  // An empty answer means the path can be used; any text is the reason it cannot.
  if (!EnsureRegularFile(sinks.FilePath).empty()) return false;
  sinks.File.open(sinks.FilePath, std::ios::app | std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(sinks.FilePath, ec);
  // Counting starts from what the file already holds, so the limit spans restarts; a size that
  // cannot be read counts as 0.
  sinks.FileBytes = ec ? 0 : size;
  return sinks.File.is_open();
}

// Under the lock: the full file is set aside as the previous one and a new one begun.
void AppendToFile(LogSinks& sinks, const std::string& line) {
  // With a limit of 100 and 90 bytes held, a 20-byte line makes 110, so the file is set aside
  // first and the new one then counts 20. An empty file takes a line of any length, since starting
  // another would not make room.
  if (sinks.FileBytes > 0 && sinks.FileBytes + line.size() > sinks.FileLimit) {
    sinks.File.close();
    std::filesystem::path previous = sinks.FilePath;
    previous += ".1";
    std::error_code ec;
    std::filesystem::rename(sinks.FilePath, previous, ec);
    // On failure the file stays closed, so this line is left out of it and later writes skip the
    // file sink.
    if (!OpenFile(sinks)) return;
  }
  sinks.File << line << std::flush;
  sinks.FileBytes += line.size();
}
}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Information: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
    case LogLevel::Exception: return "EXCEPTION";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  if (!Writes(level)) return;
  auto& sinks = Sinks();
  LogEntry entry{level, std::string(message)};
  {
    std::lock_guard<std::mutex> lock(sinks.Lock);
    // Stamped under the lock, so that lines reach the sinks in the order they were stamped.
    const std::string line = Timestamp() + " " + std::string(LogLevelName(level)) + " " + entry.Message + "\n";
    if (level >= sinks.ConsoleLevel) std::fputs(line.c_str(), stderr);
    if (sinks.File.is_open()) AppendToFile(sinks, line);
    if (std::this_thread::get_id() != sinks.MainThread) {
      sinks.FromOtherThreads.push_back(std::move(entry));
      // Raised while the lock is held, so the flag and the queue change together.
      sinks.Waiting.store(true, std::memory_order_release);
      return;
    }
  }
  DeliverFromOtherThreads();  // earlier entries first
  Notify(std::move(entry));
}

void Log::SetLevel(LogLevel level) { g_level.store(level, std::memory_order_relaxed); }

LogLevel Log::Level() { return g_level.load(std::memory_order_relaxed); }

void Log::BindToCurrentThread() {
  auto& sinks = Sinks();
  std::lock_guard<std::mutex> lock(sinks.Lock);
  sinks.MainThread = std::this_thread::get_id();
}

void Log::DeliverFromOtherThreads() {
  auto& sinks = Sinks();
  if (!sinks.Waiting.load(std::memory_order_acquire)) return;
  std::vector<LogEntry> waiting;
  {
    std::lock_guard<std::mutex> lock(sinks.Lock);
    waiting.swap(sinks.FromOtherThreads);
    // Cleared under the same lock as the swap; cleared later, it could hide an entry queued in
    // between.
    sinks.Waiting.store(false, std::memory_order_relaxed);
  }
  for (auto& entry : waiting) Notify(std::move(entry));
}

void Log::Exception(const std::exception& error, std::string_view context) {
  std::string message;
  if (!context.empty()) {
    message.append(context);
    message.append(": ");
  }
  message.append(error.what());
  Write(LogLevel::Exception, message);
}

Subscription Log::Subscribe(Listener<LogEntry> listener) { return Subscription(Sinks().Subscribers, listener); }

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(Sinks().Lock);
  Sinks().ConsoleLevel = level;
}

bool Log::SetFile(const std::filesystem::path& file, std::uintmax_t limitBytes) {
  auto& sinks = Sinks();
  std::string why;
  {
    std::lock_guard<std::mutex> lock(sinks.Lock);
    // An ofstream that is already open fails a second open, so the old file is closed first.
    if (sinks.File.is_open()) sinks.File.close();
    sinks.FilePath = file;
    sinks.FileLimit = limitBytes;
    if (file.empty()) return true;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    why = EnsureRegularFile(file);
    if (why.empty() && OpenFile(sinks)) return true;
  }
  // Logged once the lock is released, because Write takes the same non-recursive mutex.
  Warning("Log: cannot open the log file " + file.string() + (why.empty() ? "" : ": " + why));
  return false;
}

}  // namespace hopscape
