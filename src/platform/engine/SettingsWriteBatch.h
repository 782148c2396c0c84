#pragma once
// SettingsWriteBatch: changes to the settings file that have not been committed yet, folded so a
// key appears at most once (the last write wins; increments add up). Applied in order they give
// the same rows as the changes one by one: first the clear, if any, then each key's change.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/SettingsStore.h"

namespace hopscape {

class SettingsWriteBatch {
 public:
  /// The row is removed.
  struct Erase {};
  /// The row's int grows by Delta (a row that is absent or of another kind counts as 0), held to
  /// the int range. Sum is what the adder's own copy held afterwards.
  struct Add {
    std::int64_t Delta = 0;
    std::int32_t Sum = 0;
  };
  using Change = std::variant<SettingValue, Erase, Add>;

  void Put(std::string_view key, SettingValue value);
  void Delete(std::string_view key);
  /// Adds `delta` to the stored row; `sum` is the result in the caller's copy. Additions of one
  /// sign fold into one; one that turns back (where the range's edge may have cut) becomes a
  /// write of `sum`.
  void Increment(std::string_view key, std::int64_t delta, std::int32_t sum);
  void DeleteAll();
  /// Appends `later`'s changes after these.
  void Append(const SettingsWriteBatch& later);

  bool Empty() const { return !_clear && _changes.empty(); }
  /// Rows it changes (the clear counts one).
  std::size_t Size() const { return _changes.size() + (_clear ? 1 : 0); }
  bool ClearsFirst() const { return _clear; }
  const std::map<std::string, Change, std::less<>>& Changes() const { return _changes; }

 private:
  Change& Slot(std::string_view key);

  bool _clear = false;
  std::map<std::string, Change, std::less<>> _changes;
};

/// `base + delta` held to the int range, as stored counters saturate rather than wrap.
std::int32_t SaturatingAdd(std::int64_t base, std::int64_t delta);

}  // namespace hopscape
