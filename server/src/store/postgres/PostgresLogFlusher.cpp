#include "store/postgres/PostgresLogFlusher.h"

#include <random>

#include "store/postgres/PostgresConnection.h"

namespace hopscape::server {

namespace {

std::int64_t RandomId() {
  std::random_device random;
  const std::uint64_t high = random();
  return static_cast<std::int64_t>(((high << 32) | random()) >> 1);
}

}  // namespace

PostgresLogFlusher::PostgresLogFlusher(std::string url)
    : _url(std::move(url)), _id(RandomId()), _thread([this] { Loop(); }) {}

PostgresLogFlusher::~PostgresLogFlusher() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  _thread.join();
}

void PostgresLogFlusher::WaitUntilDurable() {
  std::unique_lock lock(_mutex);
  // A flush begun already may have started before the caller's commit: it waits for the next.
  const std::uint64_t needed = _begun + 1;
  if (_wanted < needed) {
    _wanted = needed;
    _wake.notify_one();
  }
  _done.wait(lock, [&] { return _ended >= needed; });
  // A later flush that succeeded covers a failed one.
  if (_durable < needed) throw StoreError("postgresql: the log could not be flushed: " + _failure);
}

void PostgresLogFlusher::Loop() {
  std::unique_ptr<PostgresConnection> db;
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || _wanted > _begun; });
    if (_wanted <= _begun) break;
    const std::uint64_t flush = ++_begun;
    lock.unlock();
    bool flushed = false;
    std::string failure;
    try {
      if (db && db->Broken()) db.reset();
      if (!db) {
        db = std::make_unique<PostgresConnection>(_url);
        // Whatever the database's default, this session's commits wait for the disk.
        db->Exec("SET synchronous_commit = on");
      }
      // A synchronous commit that wrote a row waits until the log is on disk up to it, and the
      // database flushes its log in order: every commit before this one goes with it.
      db->Run(
          "INSERT INTO log_flushes(flusher, flushes) VALUES($1, 1) "
          "ON CONFLICT(flusher) DO UPDATE SET flushes = log_flushes.flushes + 1",
          {_id});
      flushed = true;
    } catch (const std::exception& error) {
      failure = error.what();
    }
    lock.lock();
    _ended = flush;
    if (flushed) {
      _durable = flush;
    } else {
      _failure = failure;
    }
    _done.notify_all();
  }
  lock.unlock();
  try {
    if (db && !db->Broken()) db->Run("DELETE FROM log_flushes WHERE flusher = $1", {_id});
  } catch (const std::exception&) {
    // A row left behind only takes its few bytes.
  }
}

}  // namespace hopscape::server
