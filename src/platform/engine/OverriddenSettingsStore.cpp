/*
 * Looks in the run's own map first and falls through to the owned inner store, so a write to an
 * overridden key never reaches what that store saves.
 */
#include "platform/engine/OverriddenSettingsStore.h"

namespace hopscape {

OverriddenSettingsStore::OverriddenSettingsStore(std::unique_ptr<ISettingsStore> inner,
                                                 std::map<std::string, std::string> overrides)
    : _inner(std::move(inner)) {
  for (auto& [key, value] : overrides) _overrides.emplace(key, SettingValue(std::move(value)));
}

const SettingValue* OverriddenSettingsStore::Find(std::string_view key) const {
  const auto it = _overrides.find(key);
  return it != _overrides.end() ? &it->second : _inner->Find(key);
}

void OverriddenSettingsStore::Put(std::string_view key, SettingValue value) {
  // Only keys given at construction are ever in the map; Put adds none.
  if (const auto it = _overrides.find(key); it != _overrides.end())
    it->second = std::move(value);
  else
    _inner->Put(key, std::move(value));
}

}  // namespace hopscape
