#pragma once
// RateLimiter: token buckets per key (an account, a client address). Each bucket holds up to
// `burst` tokens and refills at `perSecond`; a request takes one. The buckets live in this process
// only: behind a load balancer every server process limits on its own.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace hopscape::server {

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst);

  /// Takes a token for `key` at `nowUs`: none when granted, else the whole seconds (at least 1)
  /// until one is there again.
  std::optional<int> Take(const std::string& key, std::int64_t nowUs);

 private:
  struct Bucket {
    double Tokens = 0;
    std::int64_t UpdatedUs = 0;
  };
  void Sweep(std::int64_t nowUs);

  double _perSecond;
  double _burst;
  std::mutex _mutex;
  std::unordered_map<std::string, Bucket> _buckets;
  std::int64_t _lastSweepUs = 0;
};

}  // namespace hopscape::server
