#pragma once
// MemorySettingsStore: settings kept in memory only, for tests and as the fallback when no file
// can be used. Also the read cache of the file-backed store.

#include <functional>
#include <string_view>
#include <map>
#include <string>

#include "platform/engine/SettingsStore.h"

namespace hopscape {

class MemorySettingsStore final : public ISettingsStore {
 public:
  using Map = std::map<std::string, SettingValue, std::less<>>;

  /// The value under `key`, or null; valid until the next change.
  const SettingValue* Find(std::string_view key) const override;
  /// Stores `value` under `key`, replacing whatever it held.
  void Put(std::string_view key, SettingValue value) override;
  /// Removes `key` if present.
  void DeleteKey(std::string_view key) override;
  /// Removes every key.
  void DeleteAll() override { _values.clear(); }
  /// Nothing to flush: memory is all there is.
  void Save() override {}

  /// Every key and its value, in key order.
  const Map& Entries() const { return _values; }

 private:
  Map _values;
};

}  // namespace hopscape
