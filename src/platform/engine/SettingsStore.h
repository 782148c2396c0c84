#pragma once
// The settings store: the game's persistent key-value store. A key holds one value of one kind
// (int, float or string); setting a key of another kind replaces it, and a getter of another kind
// sees the default. Each world holds its store; game code reaches the current one through
// Settings::Store().
//
// Values are kept as given: never put a credential here in the clear.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace hopscape {

/// One stored value. The alternative's index is its kind (0 int, 1 float, 2 string).
using SettingValue = std::variant<std::int32_t, float, std::string>;

/// A key-value store of settings. Main thread only; no call throws for a storage fault (stores log
/// them instead).
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;

  /// The int under `key`, or `defaultValue` when the key is absent or holds another kind.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  /// Stores an int under `key`, replacing whatever the key held.
  void SetInt(std::string_view key, std::int32_t value) { Put(key, SettingValue(value)); }

  /// The float under `key`, or `defaultValue` when the key is absent or holds another kind.
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  /// Stores a float under `key`, replacing whatever the key held.
  void SetFloat(std::string_view key, float value) { Put(key, SettingValue(value)); }

  /// The string under `key`, or `defaultValue` when the key is absent or holds another kind.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  /// Stores a string under `key`, replacing whatever the key held.
  void SetString(std::string_view key, std::string_view value) { Put(key, SettingValue(std::string(value))); }

  /// Adds `amount` to the int under `key` (absent, or of another kind, counts as 0), held to the
  /// int range, and returns the sum. A file-backed store adds in the file, not on the value it
  /// read at start.
  virtual std::int32_t AddInt(std::string_view key, std::int32_t amount);

  /// True when `key` holds a value of any kind.
  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }

  /// The value under `key`, or null. The pointer is valid until the store next changes.
  virtual const SettingValue* Find(std::string_view key) const = 0;
  /// Stores `value` under `key`, replacing whatever the key held.
  virtual void Put(std::string_view key, SettingValue value) = 0;
  /// Removes `key`; nothing happens when it is absent.
  virtual void DeleteKey(std::string_view key) = 0;
  /// Removes every key.
  virtual void DeleteAll() = 0;
  /// Flushes: afterwards every change made so far is on storage, as far as storage allows (a
  /// store that writes in the background waits for its writer here).
  virtual void Save() = 0;
};

/// The access point to the current world's settings store (see World::GetSettings). Main thread
/// only; raises std::logic_error when there is no world.
class Settings {
 public:
  /// The installed store. When none was installed, an in-memory one (created on first use, with a
  /// warning that settings will not be kept), so game code always has a store.
  static ISettingsStore& Store();
  /// Makes `store` the current world's store and returns the previous one (null when there was
  /// none). Installing null drops back to a fresh in-memory store at the next Store().
  static std::unique_ptr<ISettingsStore> Install(std::unique_ptr<ISettingsStore> store);
};

}  // namespace hopscape
