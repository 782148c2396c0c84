#include "store/sqlite/SqliteWriter.h"

#include "store/Store.h"

namespace hopscape::server {

namespace {
// Enough to share a commit among a crowd, few enough that one batch never holds the lock long.
constexpr std::size_t MAX_BATCH = 64;
}  // namespace

SqliteWriter::SqliteWriter(const std::string& path) : _db(path) {
  _db.Exec("PRAGMA synchronous=NORMAL");
  // SqliteCheckpointer copies the log back; a commit never stops for the disk here.
  _db.Exec("PRAGMA wal_autocheckpoint=0");
  _thread = std::thread([this] { Loop(); });
}

SqliteWriter::~SqliteWriter() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  _thread.join();
}

void SqliteWriter::Run(const Job& job) {
  Pending pending{&job, {}};
  std::future<void> done = pending.Done.get_future();
  {
    std::lock_guard lock(_mutex);
    if (_stopping) throw StoreError("sqlite: the store is closing");
    _queue.push_back(&pending);
  }
  _wake.notify_one();
  done.get();
}

void SqliteWriter::Loop() {
  for (;;) {
    std::deque<Pending*> batch;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
      if (_queue.empty()) return;
      while (!_queue.empty() && batch.size() < MAX_BATCH) {
        batch.push_back(_queue.front());
        _queue.pop_front();
      }
    }
    RunBatch(batch);
  }
}

void SqliteWriter::RunBatch(std::deque<Pending*>& batch) {
  std::vector<std::exception_ptr> failures(batch.size());
  try {
    _db.Exec("BEGIN IMMEDIATE");
    for (std::size_t i = 0; i < batch.size(); ++i) {
      _db.Exec("SAVEPOINT job");
      try {
        (*batch[i]->Work)(_db);
        _db.Exec("RELEASE job");
      } catch (...) {
        failures[i] = std::current_exception();
        _db.Exec("ROLLBACK TO job");
        _db.Exec("RELEASE job");
      }
    }
    _db.Exec("COMMIT");
  } catch (...) {
    // The transaction itself failed (the database is unusable): nothing of the batch stands.
    const std::exception_ptr failure = std::current_exception();
    try {
      _db.Exec("ROLLBACK");
    } catch (const StoreError&) {
      // Rolled back by the engine already.
    }
    for (Pending* pending : batch) pending->Done.set_exception(failure);
    return;
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (failures[i]) {
      batch[i]->Done.set_exception(failures[i]);
    } else {
      batch[i]->Done.set_value();
    }
  }
}

}  // namespace hopscape::server
