#pragma once
// SqliteSettingsStore: the settings store kept in `settings.db` (SQLite) in the data folder.
//
// Everything is read into memory on open; reads never touch the file. Changes go to memory at once
// and to the file on a writer thread, so no frame waits on the disk or on another process holding
// the file: the writer commits what is waiting in one transaction (a WAL journal with
// synchronous=FULL), usually within a frame, and Save() waits for it. A crash can lose only the
// changes of the last moments, never a committed one, and leaves the file whole.
//
// Opening never fails: a file that is not a readable settings database is moved aside as
// `settings.db.corrupt-<UTC timestamp>` (with its -wal and -shm companions) and a fresh one is
// made; a file that can be read but not written (a read-only folder) is read and used, and the
// log says once that changes will not be kept; when no file can be used at all the store keeps
// settings in memory and says so. Changes that fail to commit stay queued, are retried, and are
// reported by Save().

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/SettingsWriteBatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hopscape {

/// How a SqliteSettingsStore opens its file.
struct SqliteSettingsStoreDef {
  /// Milliseconds the writer waits while another connection holds the file's lock before an
  /// attempt fails (its changes stay queued). Save() waits at most this long for one attempt, so
  /// it bounds the frame of a round end while another process holds the file.
  int BusyTimeoutMs = 250;
  /// Milliseconds between the writer's attempts while the file refuses its changes.
  int RetryIntervalMs = 1000;
  /// Wall clock naming a moved-aside corrupt file; empty means the system clock.
  std::function<std::chrono::system_clock::time_point()> Now;
};

class SqliteSettingsStore final : public ISettingsStore {
 public:
  /// Name of the database file inside the data folder.
  static constexpr std::string_view FILE_NAME = "settings.db";

  /// Opens (creating the folder and the file as needed) `dataFolder`/settings.db and loads it.
  /// Never fails: see the file comment for what happens to an unusable file.
  explicit SqliteSettingsStore(std::filesystem::path dataFolder, SqliteSettingsStoreDef def = {});
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  /// Reads the in-memory copy; never touches the file.
  const SettingValue* Find(std::string_view key) const override { return _cache.Find(key); }
  /// Changes memory and queues the write for the writer thread.
  void Put(std::string_view key, SettingValue value) override;
  /// Adds in memory and queues the addition, which the writer does in the file (on the stored row,
  /// whatever another connection wrote there since).
  std::int32_t AddInt(std::string_view key, std::int32_t amount) override;
  /// Removes the key from memory and queues its removal.
  void DeleteKey(std::string_view key) override;
  /// Removes every key from memory and queues their removal.
  void DeleteAll() override;
  /// Waits until the writer has tried to commit every change made so far (at most one busy
  /// time-out); logs an error when some could not be.
  void Save() override;

  /// True while changes go to the file; false when the store fell back to memory on open (also
  /// when it read a file it cannot write).
  bool IsPersistent() const { return _db != nullptr; }
  /// True when the file was read but cannot be written: settings are used, changes not kept.
  bool IsReadOnly() const { return _readOnly; }
  /// The database file's path (whether or not it could be used).
  const std::filesystem::path& File() const { return _file; }
  /// Changes not yet committed to the file (keys, and a DeleteAll counts one).
  std::size_t PendingChanges() const;

 private:
  enum class OpenResult { Opened, Unreadable, Failed };

  OpenResult TryOpen(std::string& error);
  // Reads a file that cannot be written into the cache; false when it cannot be read either.
  bool TryOpenReadOnly();
  int LoadRows();
  int PrepareWrites();
  bool MoveAside(std::filesystem::path& movedTo, std::string& error);
  void Close();

  // Main thread: hands a change to the writer.
  template <class F>
  void Queue(F&& change);
  // Writer thread.
  void WriterLoop();
  bool Commit(const SettingsWriteBatch& batch);
  bool WriteRow(std::string_view key, const SettingValue& value);
  bool AddRow(std::string_view key, std::int64_t delta);
  bool EraseRow(std::string_view key);
  bool EraseAllRows();
  bool Exec(const char* sql);

  std::filesystem::path _folder;
  std::filesystem::path _file;
  SqliteSettingsStoreDef _def;
  MemorySettingsStore _cache;

  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _erase = nullptr;
  sqlite3_stmt* _eraseAll = nullptr;
  sqlite3_stmt* _add = nullptr;
  bool _readOnly = false;

  // Shared with the writer, under _lock. Every change and every Save() takes a ticket; the writer
  // serves all tickets up to the one it saw when it took the queue, once its attempt is over.
  mutable std::mutex _lock;
  std::condition_variable _wake;
  std::condition_variable _served;
  SettingsWriteBatch _queued;    // changes the writer has not taken yet
  SettingsWriteBatch _retained;  // changes whose commit failed, older than _queued
  std::size_t _writing = 0;      // changes of the attempt under way
  std::uint64_t _ticket = 0;
  std::uint64_t _servedTicket = 0;
  bool _stop = false;
  std::string _lastError;
  std::thread _writer;
};

}  // namespace hopscape
