#pragma once
// SqliteCheckpointer: copies the write-ahead log back into the database file from a thread and
// connection of its own. Left to SQLite, the commit that fills the log does the copy, and its
// wait for the disk holds up every write behind it; a passive checkpoint here runs beside the
// writes instead.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace hopscape::server {

class SqliteConnection;

class SqliteCheckpointer {
 public:
  static constexpr std::chrono::milliseconds INTERVAL{250};

  /// Opens its own connection to `path` and checkpoints every INTERVAL until destroyed.
  explicit SqliteCheckpointer(const std::string& path);
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

 private:
  void Loop();

  std::unique_ptr<SqliteConnection> _connection;
  std::mutex _mutex;
  std::condition_variable _stop;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace hopscape::server
