#pragma once
// SqliteSettingsStore: the settings store kept in `settings.db` (SQLite) in the data folder.
//
// Every change is its own autocommitted statement on a WAL journal with synchronous=FULL, so a
// crash loses nothing that was set. Everything is read into memory on open; reads never touch the
// file. Opening never fails: a file that is not a readable settings database is moved aside as
// `settings.db.corrupt-<UTC timestamp>` (with its -wal and -shm companions) and a fresh one is
// made; when no file can be used at all the store keeps settings in memory and says so in the log.
// A write that fails is logged, kept in memory and retried by Save().

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hopscape {

/// How a SqliteSettingsStore opens its file.
struct SqliteSettingsStoreDef {
  /// Milliseconds a statement waits while another connection holds the file's lock, before it
  /// fails (and is kept for Save() to retry).
  int BusyTimeoutMs = 2000;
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
  /// Writes the value to the file at once (one autocommitted statement), then to memory.
  void Put(std::string_view key, SettingValue value) override;
  /// Removes the key from memory and from the file at once.
  void DeleteKey(std::string_view key) override;
  /// Removes every key from memory and from the file at once.
  void DeleteAll() override;
  /// Retries every change that failed to reach the file; logs an error when some still fail.
  void Save() override;

  /// True while changes go to the file; false when the store fell back to memory on open.
  bool IsPersistent() const { return _db != nullptr; }
  /// The database file's path (whether or not it could be used).
  const std::filesystem::path& File() const { return _file; }
  /// Changes that failed to reach the file and wait for Save() (a failed DeleteAll counts one).
  std::size_t PendingChanges() const { return _pendingKeys.size() + (_pendingClear ? 1 : 0); }

 private:
  enum class OpenResult { Opened, Unreadable, Failed };

  OpenResult TryOpen(std::string& error);
  int PrepareWrites();
  bool MoveAside(std::filesystem::path& movedTo, std::string& error);
  void Close();

  bool WriteRow(std::string_view key, const SettingValue& value);
  bool EraseRow(std::string_view key);
  bool EraseAllRows();
  bool RewriteAll();
  bool Exec(const char* sql);
  void LogWriteFailure(std::string_view what);

  std::filesystem::path _folder;
  std::filesystem::path _file;
  SqliteSettingsStoreDef _def;
  MemorySettingsStore _cache;

  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _erase = nullptr;
  sqlite3_stmt* _eraseAll = nullptr;

  // Keys whose row may differ from the cache because a write failed; a failed DeleteAll leaves
  // rows of keys the cache no longer knows, so it is remembered apart.
  std::set<std::string, std::less<>> _pendingKeys;
  bool _pendingClear = false;
  std::string _lastError;
};

}  // namespace hopscape
