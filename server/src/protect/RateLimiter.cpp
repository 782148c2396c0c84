#include "protect/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace hopscape::server {

RateLimiter::RateLimiter(double perSecond, double burst) : _perSecond(perSecond), _burst(std::max(1.0, burst)) {}

std::optional<int> RateLimiter::Take(const std::string& key, std::int64_t nowUs) {
  std::lock_guard lock(_mutex);
  Sweep(nowUs);
  auto [it, added] = _buckets.try_emplace(key, Bucket{_burst, nowUs});
  Bucket& bucket = it->second;
  if (!added && nowUs > bucket.UpdatedUs) {
    bucket.Tokens = std::min(_burst, bucket.Tokens + static_cast<double>(nowUs - bucket.UpdatedUs) * 1e-6 * _perSecond);
    bucket.UpdatedUs = nowUs;
  }
  if (bucket.Tokens >= 1.0) {
    bucket.Tokens -= 1.0;
    return std::nullopt;
  }
  return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.Tokens) / _perSecond)));
}

void RateLimiter::Sweep(std::int64_t nowUs) {
  // Once a minute, forget buckets that have refilled completely: they hold nothing a new bucket
  // would not, and an address scan must not grow the map for ever.
  if (nowUs - _lastSweepUs < 60'000'000) return;
  _lastSweepUs = nowUs;
  std::erase_if(_buckets, [&](const auto& entry) {
    const Bucket& b = entry.second;
    return b.Tokens + static_cast<double>(nowUs - b.UpdatedUs) * 1e-6 * _perSecond >= _burst;
  });
}

}  // namespace hopscape::server
