#pragma once
// SqliteConnection: one SQLite handle with its cache of prepared statements, and Statement, a
// borrowed prepared statement that binds by position and resets itself when it goes out of scope.

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hopscape::server {

class Statement {
 public:
  explicit Statement(sqlite3_stmt* stmt) : _stmt(stmt) {}
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, std::string_view value);
  Statement& BindNull(int index);
  /// Steps once: true while a row is there.
  bool Step();
  /// Steps to the end (a statement that returns no rows).
  void Run();

  std::int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }
  std::string Text(int column) const;
  bool IsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }

 private:
  sqlite3_stmt* _stmt;
};

class SqliteConnection {
 public:
  /// Opens (creating) the database file; throws StoreError when it cannot.
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  /// The prepared statement of `sql` (prepared on first use, then kept).
  Statement Prepare(const char* sql);
  /// Runs a statement without parameters (schema, pragmas, transaction control).
  void Exec(const char* sql);
  /// Rows changed by the last statement.
  int Changes() const { return sqlite3_changes(_db); }

 private:
  sqlite3* _db = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
};

}  // namespace hopscape::server
