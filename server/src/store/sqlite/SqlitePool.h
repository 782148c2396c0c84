#pragma once
// SqlitePool: a fixed set of connections to one database file, lent to one thread at a time.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "store/sqlite/SqliteConnection.h"

namespace hopscape::server {

class SqlitePool {
 public:
  /// A borrowed connection, given back when it goes out of scope.
  class Lease {
   public:
    Lease(SqlitePool& pool, std::unique_ptr<SqliteConnection> connection)
        : _pool(&pool), _connection(std::move(connection)) {}
    Lease(Lease&& other) noexcept = default;
    ~Lease() {
      if (_connection) _pool->Release(std::move(_connection));
    }
    SqliteConnection* operator->() { return _connection.get(); }
    SqliteConnection& operator*() { return *_connection; }

   private:
    SqlitePool* _pool;
    std::unique_ptr<SqliteConnection> _connection;
  };

  /// Opens `connections` connections to `path` in WAL mode; `schema` runs once on the first.
  SqlitePool(const std::string& path, int connections, std::span<const char* const> migrations);

  /// Waits for a free connection.
  Lease Acquire();

 private:
  void Release(std::unique_ptr<SqliteConnection> connection);

  std::mutex _mutex;
  std::condition_variable _available;
  std::vector<std::unique_ptr<SqliteConnection>> _idle;
};

}  // namespace hopscape::server
