#include "platform/engine/SettingsWriteBatch.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace hopscape {

std::int32_t SaturatingAdd(std::int64_t base, std::int64_t delta) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // Deltas are sums of int32 amounts, far from int64's edges, but a folded one is clamped first.
  const std::int64_t sum = std::clamp(base, lo, hi) + std::clamp(delta, 2 * lo, 2 * hi);
  return static_cast<std::int32_t>(std::clamp(sum, lo, hi));
}

SettingsWriteBatch::Change& SettingsWriteBatch::Slot(std::string_view key) {
  auto it = _changes.find(key);
  if (it == _changes.end()) it = _changes.emplace(std::string(key), Erase{}).first;
  return it->second;
}

void SettingsWriteBatch::Put(std::string_view key, SettingValue value) { Slot(key) = std::move(value); }

void SettingsWriteBatch::Delete(std::string_view key) { Slot(key) = Erase{}; }

void SettingsWriteBatch::Increment(std::string_view key, std::int64_t delta, std::int32_t sum) {
  const auto it = _changes.find(key);
  if (it == _changes.end()) {
    // After a clear the row is gone, so the increment is a plain write.
    if (_clear)
      _changes.emplace(std::string(key), SettingValue(SaturatingAdd(0, delta)));
    else
      _changes.emplace(std::string(key), Add{delta, sum});
    return;
  }
  Change& change = it->second;
  if (auto* add = std::get_if<Add>(&change)) {
    // Saturating additions of one sign compose into one; a turn does not.
    if ((add->Delta >= 0) == (delta >= 0)) {
      constexpr std::int64_t far = std::int64_t{1} << 40;  // beyond it every sum is at an edge
      add->Delta = std::clamp<std::int64_t>(add->Delta + delta, -far, far);
      add->Sum = sum;
    } else {
      change = SettingValue(sum);
    }
  } else if (auto* value = std::get_if<SettingValue>(&change); value && std::holds_alternative<std::int32_t>(*value)) {
    *value = SaturatingAdd(std::get<std::int32_t>(*value), delta);
  } else {
    // An erased row or one of another kind counts as 0.
    change = SettingValue(SaturatingAdd(0, delta));
  }
}

void SettingsWriteBatch::DeleteAll() {
  _changes.clear();
  _clear = true;
}

void SettingsWriteBatch::Append(const SettingsWriteBatch& later) {
  if (later._clear) DeleteAll();
  for (const auto& [key, change] : later._changes) {
    if (const auto* value = std::get_if<SettingValue>(&change))
      Put(key, *value);
    else if (const auto* add = std::get_if<Add>(&change))
      Increment(key, add->Delta, add->Sum);
    else
      Delete(key);
  }
}

}  // namespace hopscape
