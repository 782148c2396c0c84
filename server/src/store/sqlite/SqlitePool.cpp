#include "store/sqlite/SqlitePool.h"

#include <string>

#include "store/Store.h"

namespace hopscape::server {

namespace {

// Applies the migrations the file has not seen yet, under the write lock, so servers opening one
// file at once apply each exactly once.
void Migrate(SqliteConnection& db, std::span<const char* const> migrations) {
  db.Exec("BEGIN IMMEDIATE");
  try {
    std::int64_t applied = 0;
    {
      auto version = db.Prepare("PRAGMA user_version");
      version.Step();
      applied = version.Int(0);
    }
    if (applied > static_cast<std::int64_t>(migrations.size())) {
      throw StoreError("sqlite: the database was written by a newer server (schema " + std::to_string(applied) + ")");
    }
    for (std::size_t next = static_cast<std::size_t>(applied); next < migrations.size(); ++next) {
      db.Exec(migrations[next]);
    }
    db.Exec(("PRAGMA user_version = " + std::to_string(migrations.size())).c_str());
    db.Exec("COMMIT");
  } catch (...) {
    db.Exec("ROLLBACK");
    throw;
  }
}

// NORMAL keeps every committed transaction across a crash of the process; only a power loss may
// take back the last ones.
std::unique_ptr<SqliteConnection> OpenConnection(const std::string& path) {
  auto connection = std::make_unique<SqliteConnection>(path);
  connection->Exec("PRAGMA synchronous=NORMAL");
  return connection;
}

}  // namespace

std::unique_ptr<SqlitePool> OpenSqlitePool(const std::string& path, int connections,
                                           std::span<const char* const> migrations) {
  auto first = std::make_unique<SqliteConnection>(path);
  first->Exec("PRAGMA journal_mode=WAL");
  Migrate(*first, migrations);
  first->Exec("PRAGMA synchronous=NORMAL");
  return std::make_unique<SqlitePool>(connections, std::move(first), [path] { return OpenConnection(path); });
}

}  // namespace hopscape::server
