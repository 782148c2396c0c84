#pragma once
// SqlitePool: the connection pool of one database file.

#include <span>
#include <string>

#include "store/ConnectionPool.h"
#include "store/sqlite/SqliteConnection.h"

namespace hopscape::server {

using SqlitePool = ConnectionPool<SqliteConnection>;

/// Up to `connections` connections to `path` in WAL mode. The first opens at once and applies
/// the `migrations` the file has not seen yet (so a file the server cannot use stops it here).
std::unique_ptr<SqlitePool> OpenSqlitePool(const std::string& path, int connections,
                                           std::span<const char* const> migrations);

}  // namespace hopscape::server
