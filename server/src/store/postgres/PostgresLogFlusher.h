#pragma once
// PostgresLogFlusher: group commit for transactions that commit without waiting for the disk.
// Such a transaction releases its locks at once; its caller then asks here that the database's
// log be on disk up to that commit before it answers anyone. One thread with a connection of its
// own commits a tiny synchronous transaction (it counts its flushes in a row of its own), which
// makes the database flush its log up to that point, the earlier commits of every session
// included; all callers that asked before that flush began are answered by it. So a crowd of round ends waits
// for one flush to the disk instead of one each, and none holds a row or a connection meanwhile.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace hopscape::server {

class PostgresConnection;

class PostgresLogFlusher {
 public:
  /// Starts the flushing thread; it connects to `url` (whose tables exist already) on its first
  /// flush.
  explicit PostgresLogFlusher(std::string url);
  /// Settles the callers waiting, then stops.
  ~PostgresLogFlusher();
  PostgresLogFlusher(const PostgresLogFlusher&) = delete;
  PostgresLogFlusher& operator=(const PostgresLogFlusher&) = delete;

  /// Returns once every transaction that committed before this call is on disk; throws
  /// StoreError when the flush failed (the commit may then be lost in a crash of the database).
  void WaitUntilDurable();

 private:
  void Loop();

  std::string _url;
  std::int64_t _id;  // this flusher's row
  std::mutex _mutex;
  std::condition_variable _wake;  // the flushing thread: a caller is waiting
  std::condition_variable _done;  // the callers: a flush ended
  std::uint64_t _wanted = 0;      // the latest flush a caller waits for
  std::uint64_t _begun = 0;       // flushes begun
  std::uint64_t _ended = 0;       // flushes ended
  std::uint64_t _durable = 0;     // the last flush that succeeded: everything before it is on disk
  std::string _failure;           // why the last flush failed
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace hopscape::server
