/*
 * Looks up, replaces and removes settings in an ordered map, whose transparent comparison takes a
 * string_view key without building a string.
 */
#include "platform/engine/MemorySettingsStore.h"

namespace hopscape {

const SettingValue* MemorySettingsStore::Find(std::string_view key) const {
  const auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

void MemorySettingsStore::Put(std::string_view key, SettingValue value) {
  const auto it = _values.find(key);
  if (it != _values.end()) {
    it->second = std::move(value);
  } else {
    // Only a new key needs its own string, since the map must own it.
    _values.emplace(std::string(key), std::move(value));
  }
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
  const auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
}

}  // namespace hopscape
