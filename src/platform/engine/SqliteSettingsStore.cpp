#include "platform/engine/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

namespace hopscape {

namespace {
namespace fs = std::filesystem;

// One row per key; the kind column is the SettingValue index. `value` has no declared type so
// SQLite keeps each value in the storage class it was bound with. NaN floats are stored as NULL
// (SQLite turns NaN into NULL in any case).
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* SELECT_ALL_SQL = "SELECT key, kind, value FROM settings";
constexpr const char* UPSERT_SQL =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* ERASE_SQL = "DELETE FROM settings WHERE key = ?1";
constexpr const char* ERASE_ALL_SQL = "DELETE FROM settings";
// An increment of the stored row, held to the int range; a row of another kind counts as 0.
constexpr const char* ADD_SQL =
    "INSERT INTO settings(key, kind, value) VALUES(?1, 0, max(-2147483648, min(2147483647, ?2))) "
    "ON CONFLICT(key) DO UPDATE SET kind = 0, value = max(-2147483648, min(2147483647, "
    "CASE WHEN kind = 0 AND typeof(value) = 'integer' THEN value ELSE 0 END + ?2))";

static_assert(std::variant_size_v<SettingValue> == 3);
static_assert(std::is_same_v<std::variant_alternative_t<0, SettingValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<1, SettingValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<2, SettingValue>, std::string>);

// The codes that mean "this file is not a settings database we can read", as opposed to a file we
// cannot reach right now (locked, no permission, I/O error), which must never be moved aside.
bool IsUnreadable(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Resets a statement and drops its bindings when a use ends, so no binding outlives the text it
// points at.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* _statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty view may carry one.
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// The stored value of a row, or nothing when the row does not hold a value this game writes.
std::optional<SettingValue> ReadValue(sqlite3_stmt* statement) {
  if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER) return std::nullopt;
  const sqlite3_int64 kind = sqlite3_column_int64(statement, 1);
  const int type = sqlite3_column_type(statement, 2);
  switch (kind) {
    case 0: {
      if (type != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return SettingValue(static_cast<std::int32_t>(v));
    }
    case 1: {
      if (type == SQLITE_NULL) return SettingValue(std::numeric_limits<float>::quiet_NaN());
      if (type != SQLITE_FLOAT) return std::nullopt;
      const double v = sqlite3_column_double(statement, 2);
      // Converting a finite double beyond float's range is undefined; we never write one.
      if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
      return SettingValue(static_cast<float>(v));
    }
    case 2:
      if (type != SQLITE_TEXT) return std::nullopt;
      return SettingValue(ColumnBytes(statement, 2));
    default: return std::nullopt;
  }
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string UtcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return std::string(buffer, n);
}

// The first row's first column of `sql` as text (empty when there is no row).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  out.clear();
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) out = ColumnBytes(statement, 0);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

// SQLite treats an empty file as an empty database; anything else must start with its magic.
bool HasDatabaseHeader(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0) return true;
  static constexpr char MAGIC[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
  char header[sizeof MAGIC] = {};
  std::ifstream in(file, std::ios::binary);
  // A file we cannot read is left for SQLite to report; only a readable wrong header condemns it.
  if (!in) return true;
  in.read(header, sizeof header);
  return in.gcount() == static_cast<std::streamsize>(sizeof header) && std::memcmp(header, MAGIC, sizeof MAGIC) == 0;
}

constexpr const char* NOT_KEPT = "settings will not be kept after the game closes";
}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path dataFolder, SqliteSettingsStoreDef def)
    : _folder(std::move(dataFolder)), _file(_folder / FILE_NAME), _def(std::move(def)) {
  std::error_code ec;
  fs::create_directories(_folder, ec);
  if (ec) {
    Log::Error("Settings: cannot create the data folder '" + _folder.string() + "' (" + ec.message() + "); " +
               NOT_KEPT);
    return;
  }

  std::string error;
  OpenResult result = TryOpen(error);
  if (result == OpenResult::Unreadable) {
    const std::string reason = error;
    fs::path movedTo;
    std::string moveError;
    if (!MoveAside(movedTo, moveError)) {
      Log::Error("Settings: '" + _file.string() + "' is not a readable settings database (" + reason +
                 ") and could not be moved aside (" + moveError + "); " + NOT_KEPT);
      return;
    }
    Log::Error("Settings: '" + _file.string() + "' is not a readable settings database (" + reason +
               "); moved it aside to '" + movedTo.string() + "' and started with fresh settings");
    result = TryOpen(error);
  }
  if (result == OpenResult::Failed && Exists(_file)) {
    if (TryOpenReadOnly()) {
      _readOnly = true;
      Log::Warning("Settings: '" + _file.string() + "' cannot be written (" + error +
                   "); the saved settings are used, but changes will not be kept after the game closes");
      return;
    }
  }
  if (result != OpenResult::Opened) {
    Log::Error("Settings: cannot open '" + _file.string() + "' (" + error + "); " + NOT_KEPT);
    return;
  }
  _writer = std::thread([this] { WriterLoop(); });
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (_writer.joinable()) {
    Save();
    {
      std::lock_guard<std::mutex> lock(_lock);
      _stop = true;
    }
    _wake.notify_one();
    _writer.join();
  }
  Close();
}

int SqliteSettingsStore::LoadRows() {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(_db, SELECT_ALL_SQL, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  std::size_t ignored = 0;
  std::string firstIgnored;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::optional<SettingValue> value = ReadValue(statement);
    std::string key = ColumnBytes(statement, 0);
    if (value) {
      _cache.Put(key, std::move(*value));
    } else if (ignored++ == 0) {
      firstIgnored = std::move(key);
    }
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return rc;
  if (ignored > 0) {
    Log::Warning("Settings: ignored " + std::to_string(ignored) + " unreadable entr" + (ignored == 1 ? "y" : "ies") +
                 " in '" + _file.string() + "' (the first under key '" + firstIgnored + "')");
  }
  return SQLITE_OK;
}

bool SqliteSettingsStore::TryOpenReadOnly() {
  _cache.DeleteAll();
  // A folder that cannot be written cannot hold the WAL's shared-memory file; SQLite then reads
  // the file and its journal without one, and failing that the file as it stands.
  const std::string uri = "file:" + _file.string();
  for (const char* suffix : {"?mode=ro", "?mode=ro&immutable=1"}) {
    int rc = sqlite3_open_v2((uri + suffix).c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string tables;
    if (rc == SQLITE_OK)
      rc = QueryText(_db, "SELECT count(*) FROM sqlite_schema WHERE name = 'settings' COLLATE NOCASE", tables);
    if (rc == SQLITE_OK && tables != "0") rc = LoadRows();
    if (rc == SQLITE_OK) {
      Close();
      return true;
    }
    if (_db != nullptr) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    _cache.DeleteAll();
  }
  return false;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::TryOpen(std::string& error) {
  _cache.DeleteAll();
  // Nothing is written until the file has proved to be ours, so a file moved aside is as found.
  if (!HasDatabaseHeader(_file)) {
    error = "not an SQLite database file";
    return OpenResult::Unreadable;
  }

  const auto failWith = [&](int rc, OpenResult kind) {
    error = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
    // Closing would otherwise fold the -wal into the file and delete it: leave both as found.
    if (_db != nullptr) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    _cache.DeleteAll();
    return kind;
  };
  const auto failOn = [&](int rc) {
    return failWith(rc, IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed);
  };
  // While the settings table is read, a plain SQL error means a table of another shape (missing
  // columns, no unique key, a view): the file is not one of ours to read.
  const auto failOnShape = [&](int rc) {
    return failWith(rc, IsUnreadable(rc) || rc == SQLITE_ERROR ? OpenResult::Unreadable : OpenResult::Failed);
  };

  int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return failWith(rc, OpenResult::Failed);
  // SQLite opens a write-protected file for reading without a word; every write would then fail.
  if (sqlite3_db_readonly(_db, "main") == 1) {
    failWith(SQLITE_READONLY, OpenResult::Failed);
    error = "the file is write-protected";
    return OpenResult::Failed;
  }
  sqlite3_busy_timeout(_db, _def.BusyTimeoutMs);

  // A damaged page may sit where a scan of the table would not look (free pages, the schema) and
  // fail a later write; the file is small, so check it whole.
  std::string verdict;
  rc = QueryText(_db, "PRAGMA quick_check", verdict);
  if (rc != SQLITE_OK) return failOn(rc);
  if (verdict != "ok") {
    failWith(SQLITE_CORRUPT, OpenResult::Unreadable);
    error = "integrity check: " + verdict;
    return OpenResult::Unreadable;
  }

  std::string tables;
  rc = QueryText(_db, "SELECT count(*) FROM sqlite_schema WHERE name = 'settings' COLLATE NOCASE", tables);
  if (rc != SQLITE_OK) return failOn(rc);
  const bool hasTable = tables != "0";

  if (hasTable) {
    rc = LoadRows();
    if (rc == SQLITE_OK) rc = PrepareWrites();
    if (rc != SQLITE_OK) return failOnShape(rc);
  }

  std::string mode;
  rc = QueryText(_db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return failOn(rc);
  if (mode != "wal") Log::Warning("Settings: '" + _file.string() + "' keeps the '" + mode + "' journal instead of WAL");
  rc = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failOn(rc);

  if (!hasTable) {
    rc = sqlite3_exec(_db, CREATE_TABLE_SQL, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = PrepareWrites();
    if (rc != SQLITE_OK) return failOn(rc);
  }
  return OpenResult::Opened;
}

int SqliteSettingsStore::PrepareWrites() {
  const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
  int rc = sqlite3_prepare_v3(_db, UPSERT_SQL, -1, persistent, &_upsert, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(_db, ERASE_SQL, -1, persistent, &_erase, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(_db, ERASE_ALL_SQL, -1, persistent, &_eraseAll, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(_db, ADD_SQL, -1, persistent, &_add, nullptr);
  return rc;
}

bool SqliteSettingsStore::MoveAside(std::filesystem::path& movedTo, std::string& error) {
  static constexpr const char* COMPANIONS[] = {"-wal", "-shm"};
  const auto now = _def.Now ? _def.Now() : std::chrono::system_clock::now();
  const std::string base = std::string(FILE_NAME) + ".corrupt-" + UtcStamp(now);

  // A free name for the file and both companions, so nothing earlier is overwritten.
  std::string name;
  for (int n = 0;; ++n) {
    if (n == 1000) {
      error = "no free name like '" + base + "'";
      return false;
    }
    name = n == 0 ? base : base + "." + std::to_string(n);
    bool taken = Exists(_folder / name);
    for (const char* suffix : COMPANIONS) taken = taken || Exists(_folder / (name + suffix));
    if (!taken) break;
  }

  std::error_code ec;
  fs::rename(_file, _folder / name, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  movedTo = _folder / name;

  // A companion left behind would be replayed into the fresh database, so one that cannot be
  // moved must at least be removed.
  for (const char* suffix : COMPANIONS) {
    const fs::path companion = _file.string() + suffix;
    if (!Exists(companion)) continue;
    fs::rename(companion, _folder / (name + suffix), ec);
    if (!ec) continue;
    std::error_code removeError;
    fs::remove(companion, removeError);
    if (removeError) {
      error = "moved the file to '" + movedTo.string() + "' but could not move or remove '" + companion.string() +
              "' (" + ec.message() + ")";
      return false;
    }
  }
  return true;
}

void SqliteSettingsStore::Close() {
  for (sqlite3_stmt** statement : {&_upsert, &_erase, &_eraseAll, &_add}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (_db != nullptr) {
    sqlite3_close_v2(_db);
    _db = nullptr;
  }
}

template <class F>
void SqliteSettingsStore::Queue(F&& change) {
  if (_db == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(_lock);
    change(_queued);
    ++_ticket;
  }
  _wake.notify_one();
}

void SqliteSettingsStore::Put(std::string_view key, SettingValue value) {
  Queue([&](SettingsWriteBatch& batch) { batch.Put(key, value); });
  _cache.Put(key, std::move(value));
}

std::int32_t SqliteSettingsStore::AddInt(std::string_view key, std::int32_t amount) {
  const std::int32_t sum = SaturatingAdd(_cache.GetInt(key), amount);
  _cache.SetInt(key, sum);
  Queue([&](SettingsWriteBatch& batch) { batch.Increment(key, amount, sum); });
  return sum;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  _cache.DeleteKey(key);
  Queue([&](SettingsWriteBatch& batch) { batch.Delete(key); });
}

void SqliteSettingsStore::DeleteAll() {
  _cache.DeleteAll();
  Queue([](SettingsWriteBatch& batch) { batch.DeleteAll(); });
}

std::size_t SqliteSettingsStore::PendingChanges() const {
  std::lock_guard<std::mutex> lock(_lock);
  return _queued.Size() + _retained.Size() + _writing;
}

void SqliteSettingsStore::Save() {
  if (_db == nullptr) return;
  std::unique_lock<std::mutex> lock(_lock);
  const std::uint64_t ticket = ++_ticket;
  _wake.notify_one();
  _served.wait(lock, [&] { return _servedTicket >= ticket; });
  const std::size_t pending = _queued.Size() + _retained.Size() + _writing;
  if (pending == 0) return;
  const std::string error = _lastError;
  lock.unlock();
  Log::Error("Settings: " + std::to_string(pending) + " change(s) could not be saved to '" + _file.string() + "' (" +
             error + "); they are kept for this session and retried");
}

void SqliteSettingsStore::WriterLoop() {
  std::unique_lock<std::mutex> lock(_lock);
  const auto ready = [&] { return _stop || _ticket != _servedTicket; };
  for (;;) {
    // While the file refuses changes, they are retried now and then even if nothing new comes.
    if (_retained.Empty())
      _wake.wait(lock, ready);
    else
      _wake.wait_for(lock, std::chrono::milliseconds(_def.RetryIntervalMs), ready);
    if (_stop) return;
    const std::uint64_t ticket = _ticket;
    SettingsWriteBatch batch = std::move(_retained);
    _retained = {};
    batch.Append(_queued);
    _queued = {};
    if (!batch.Empty()) {
      _writing = batch.Size();
      lock.unlock();
      const bool ok = Commit(batch);
      lock.lock();
      _writing = 0;
      if (!ok) {
        // Newer changes queued meanwhile go after the retained ones.
        batch.Append(_queued);
        _queued = {};
        _retained = std::move(batch);
      }
    }
    _servedTicket = ticket;
    _served.notify_all();
  }
}

bool SqliteSettingsStore::Commit(const SettingsWriteBatch& batch) {
  // One transaction: one sync for the lot, and a failure half-way leaves the file as it was.
  if (!Exec("BEGIN IMMEDIATE")) return false;
  bool ok = !batch.ClearsFirst() || EraseAllRows();
  for (auto it = batch.Changes().begin(); ok && it != batch.Changes().end(); ++it) {
    const auto& [key, change] = *it;
    if (const auto* value = std::get_if<SettingValue>(&change))
      ok = WriteRow(key, *value);
    else if (const auto* add = std::get_if<SettingsWriteBatch::Add>(&change))
      ok = AddRow(key, add->Delta);
    else
      ok = EraseRow(key);
  }
  if (ok && Exec("COMMIT")) return true;
  // The rollback must not overwrite the message of what failed.
  const std::string error = sqlite3_errmsg(_db);
  sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  {
    std::lock_guard<std::mutex> lock(_lock);
    _lastError = error;
  }
  return false;
}

bool SqliteSettingsStore::WriteRow(std::string_view key, const SettingValue& value) {
  StatementUse use(_upsert);
  int rc = BindText(_upsert, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(_upsert, 2, static_cast<int>(value.index()));
  if (rc == SQLITE_OK) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      rc = sqlite3_bind_int(_upsert, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      rc = std::isnan(*f) ? sqlite3_bind_null(_upsert, 3) : sqlite3_bind_double(_upsert, 3, *f);
    } else {
      rc = BindText(_upsert, 3, std::get<std::string>(value));
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(_upsert);
  return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::EraseRow(std::string_view key) {
  StatementUse use(_erase);
  int rc = BindText(_erase, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(_erase);
  return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::EraseAllRows() {
  StatementUse use(_eraseAll);
  return sqlite3_step(_eraseAll) == SQLITE_DONE;
}

bool SqliteSettingsStore::AddRow(std::string_view key, std::int64_t delta) {
  StatementUse use(_add);
  int rc = BindText(_add, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(_add, 2, delta);
  if (rc == SQLITE_OK) rc = sqlite3_step(_add);
  return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::Exec(const char* sql) {
  return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace hopscape
