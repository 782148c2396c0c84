/*
 * Wraps one SQLite handle and turns its error codes into StoreError. Prepare hands out a Statement
 * that borrows a cached sqlite3_stmt; Step or Run executes it, and its destructor readies it for
 * the next Prepare of the same SQL. Two live Statements of one SQL text on one connection would
 * share their bindings and cursor.
 */
#include "store/sqlite/SqliteConnection.h"

#include "store/Store.h"

namespace hopscape::server {

namespace {
[[noreturn]] void Fail(sqlite3* db, const char* what) {
  throw StoreError(std::string("sqlite: ") + what + ": " + (db ? sqlite3_errmsg(db) : "no handle"));
}
}  // namespace

// The reset also ends a read that stopped before its last row, which would otherwise keep its
// snapshot open.
Statement::~Statement() {
  sqlite3_reset(_stmt);
  sqlite3_clear_bindings(_stmt);
}

Statement& Statement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(_stmt, index, value) != SQLITE_OK) Fail(sqlite3_db_handle(_stmt), "bind");
  return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may be gone before Step.
  if (sqlite3_bind_text(_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail(sqlite3_db_handle(_stmt), "bind");
  }
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(_stmt, index) != SQLITE_OK) Fail(sqlite3_db_handle(_stmt), "bind");
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(sqlite3_db_handle(_stmt), "step");
}

void Statement::Run() {
  while (Step()) {
  }
}

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(_stmt, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)));
}

SqliteConnection::SqliteConnection(const std::string& path) {
  // NOMUTEX leaves out SQLite's lock per connection, so only one thread at a time may use this
  // object.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
    std::string message = "sqlite: cannot open " + path + ": " + (_db ? sqlite3_errmsg(_db) : "out of memory");
    // A failed open can still leave a handle to close; its message is copied first.
    sqlite3_close(_db);
    _db = nullptr;
    throw StoreError(message);
  }
  // Writers wait for each other instead of failing at once; a round end is short.
  sqlite3_busy_timeout(_db, 10000);
}

SqliteConnection::~SqliteConnection() {
  // sqlite3_close refuses while statements are not finalized, so they go first.
  for (auto& [sql, stmt] : _statements) sqlite3_finalize(stmt);
  sqlite3_close(_db);
}

Statement SqliteConnection::Prepare(const char* sql) {
  auto found = _statements.find(std::string_view(sql));
  if (found == _statements.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) Fail(_db, sql);
    found = _statements.emplace(sql, stmt).first;
  }
  return Statement(found->second);
}

void SqliteConnection::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = std::string("sqlite: ") + (error ? error : "exec failed");
    sqlite3_free(error);
    throw StoreError(message);
  }
}

}  // namespace hopscape::server
