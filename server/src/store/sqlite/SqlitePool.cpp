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

}  // namespace

SqlitePool::SqlitePool(const std::string& path, int connections, std::span<const char* const> migrations) {
  if (connections < 1) connections = 1;
  for (int i = 0; i < connections; ++i) {
    auto connection = std::make_unique<SqliteConnection>(path);
    if (i == 0) {
      connection->Exec("PRAGMA journal_mode=WAL");
      Migrate(*connection, migrations);
    }
    // NORMAL keeps every committed transaction across a crash of the process; only a power loss
    // may take back the last ones.
    connection->Exec("PRAGMA synchronous=NORMAL");
    _idle.push_back(std::move(connection));
  }
}

SqlitePool::Lease SqlitePool::Acquire() {
  std::unique_lock lock(_mutex);
  _available.wait(lock, [this] { return !_idle.empty(); });
  auto connection = std::move(_idle.back());
  _idle.pop_back();
  return Lease(*this, std::move(connection));
}

void SqlitePool::Release(std::unique_ptr<SqliteConnection> connection) {
  {
    std::lock_guard lock(_mutex);
    _idle.push_back(std::move(connection));
  }
  _available.notify_one();
}

}  // namespace hopscape::server
