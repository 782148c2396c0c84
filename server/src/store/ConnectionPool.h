#pragma once
// ConnectionPool: up to a fixed number of connections to one database, opened when first needed
// and lent to one thread at a time. A connection that reports its link broken (one with a
// Broken() method) is dropped when it comes back, and a later lease opens a fresh one.

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace hopscape::server {

template <typename Connection>
class ConnectionPool {
 public:
  using Opener = std::function<std::unique_ptr<Connection>()>;

  /// A borrowed connection, given back when it goes out of scope.
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : _pool(&pool), _connection(std::move(connection)) {}
    Lease(Lease&& other) noexcept = default;
    ~Lease() {
      if (_connection) _pool->Release(std::move(_connection));
    }
    Connection& operator*() { return *_connection; }
    Connection* operator->() { return _connection.get(); }

   private:
    ConnectionPool* _pool;
    std::unique_ptr<Connection> _connection;
  };

  /// Lends `first` (open already) and up to `capacity` connections in all, the others made by
  /// `open` as they are needed.
  ConnectionPool(int capacity, std::unique_ptr<Connection> first, Opener open)
      : _capacity(std::max(capacity, 1)), _open(std::move(open)) {
    if (first) {
      _idle.push_back(std::move(first));
      _opened = 1;
    }
  }

  /// Waits for a free connection, or opens one while there are fewer than the capacity. What
  /// the opener throws is thrown here.
  Lease Acquire() {
    std::unique_lock lock(_mutex);
    _available.wait(lock, [this] { return !_idle.empty() || _opened < _capacity; });
    if (!_idle.empty()) {
      auto connection = std::move(_idle.back());
      _idle.pop_back();
      return Lease(*this, std::move(connection));
    }
    ++_opened;
    lock.unlock();
    try {
      return Lease(*this, _open());
    } catch (...) {
      lock.lock();
      --_opened;
      lock.unlock();
      _available.notify_one();
      throw;
    }
  }

 private:
  void Release(std::unique_ptr<Connection> connection) {
    {
      std::lock_guard lock(_mutex);
      if (IsBroken(*connection)) {
        --_opened;
      } else {
        _idle.push_back(std::move(connection));
      }
    }
    _available.notify_one();
  }

  static bool IsBroken(const Connection& connection) {
    static_assert(sizeof(Connection) > 0, "the pool's connection type must be complete where it is used");
    if constexpr (requires { connection.Broken(); }) {
      return connection.Broken();
    } else {
      return false;
    }
  }

  const int _capacity;
  const Opener _open;
  std::mutex _mutex;
  std::condition_variable _available;
  std::vector<std::unique_ptr<Connection>> _idle;
  int _opened = 0;  // connections made and not dropped, idle or lent
};

}  // namespace hopscape::server
