#include "store/sqlite/SqlitePool.h"

namespace hopscape::server {

SqlitePool::SqlitePool(const std::string& path, int connections, const char* schema) {
  if (connections < 1) connections = 1;
  for (int i = 0; i < connections; ++i) {
    auto connection = std::make_unique<SqliteConnection>(path);
    if (i == 0) {
      connection->Exec("PRAGMA journal_mode=WAL");
      connection->Exec(schema);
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
