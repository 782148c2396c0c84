#pragma once
// SqliteWriter: the one thread that writes the game's database. Writes from all request threads
// queue here; the thread runs whatever is queued in one transaction, each write in a savepoint of
// its own, and answers every caller once that transaction has committed. So a crowd of writers
// shares one commit instead of taking turns at the database's single write lock, and a write that
// fails rolls back alone.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "store/sqlite/SqliteConnection.h"

namespace hopscape::server {

class SqliteWriter {
 public:
  using Job = std::function<void(SqliteConnection& db)>;

  /// Opens its own connection to `path` (whose tables exist already).
  explicit SqliteWriter(const std::string& path);
  /// Finishes the queued writes, then stops.
  ~SqliteWriter();
  SqliteWriter(const SqliteWriter&) = delete;
  SqliteWriter& operator=(const SqliteWriter&) = delete;

  /// Runs `job` in the next transaction and returns once it committed. An exception from `job`
  /// rolls back its own writes and is thrown here; a failed commit throws StoreError.
  void Run(const Job& job);

 private:
  struct Pending {
    const Job* Work;
    std::promise<void> Done;
  };
  void Loop();
  void RunBatch(std::deque<Pending*>& batch);

  SqliteConnection _db;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Pending*> _queue;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace hopscape::server
