/*
 * A thread with its own connection sleeps on a condition variable and runs one passive checkpoint
 * per interval, until the destructor sets the stop flag under the mutex, wakes it and joins.
 */
#include "store/sqlite/SqliteCheckpointer.h"

#include "log/ServerLog.h"
#include "store/Store.h"
#include "store/sqlite/SqliteConnection.h"

namespace hopscape::server {

SqliteCheckpointer::SqliteCheckpointer(const std::string& path)
    : _connection(std::make_unique<SqliteConnection>(path)), _thread([this] { Loop(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _stop.notify_one();
  _thread.join();
}

void SqliteCheckpointer::Loop() {
  std::unique_lock lock(_mutex);
  // Returns true only once `_stopping` is set; a timeout gives false and runs the body.
  while (!_stop.wait_for(lock, INTERVAL, [this] { return _stopping; })) {
    try {
      _connection->Exec("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const StoreError& error) {
      // The next turn tries again; the log only grows meanwhile.
      ServerLog::Warning(std::string("checkpoint failed: ") + error.what());
    }
  }
}

}  // namespace hopscape::server
