/*
 * Implements the typed getters and AddInt on top of the virtual Find and Put, so a store supplies
 * only raw values. Settings forwards to the current world, which holds the store.
 */
#include "platform/engine/SettingsStore.h"

#include <utility>

#include "platform/engine/SettingsWriteBatch.h"
#include "platform/engine/World.h"

namespace hopscape {

namespace {
// Kinds are never converted: an int 3 read as a float gives the default.
template <class T, class D>
T ValueOr(const SettingValue* value, D&& defaultValue) {
  if (value != nullptr) {
    if (const T* typed = std::get_if<T>(value)) return *typed;
  }
  return T(std::forward<D>(defaultValue));
}

}  // namespace

std::int32_t ISettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return ValueOr<std::int32_t>(Find(key), defaultValue);
}

float ISettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  return ValueOr<float>(Find(key), defaultValue);
}

std::string ISettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return ValueOr<std::string>(Find(key), defaultValue);
}

std::int32_t ISettingsStore::AddInt(std::string_view key, std::int32_t amount) {
  // Held at the int range's edge: 2147483647 plus 1 stays 2147483647.
  const std::int32_t sum = SaturatingAdd(GetInt(key), amount);
  SetInt(key, sum);
  return sum;
}

ISettingsStore& Settings::Store() { return World::Current().GetSettings(); }

std::unique_ptr<ISettingsStore> Settings::Install(std::unique_ptr<ISettingsStore> store) {
  return World::Current().InstallSettings(std::move(store));
}

}  // namespace hopscape
