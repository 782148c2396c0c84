#pragma once
// OverriddenSettingsStore: a settings store with some keys fixed for this run (the command line's
// --setting KEY=VALUE). An overridden key answers its override and takes writes for the run only;
// every other key goes to the store underneath, which never sees the overrides.

#include <map>
#include <memory>
#include <string>

#include "platform/engine/SettingsStore.h"

namespace hopscape {

class OverriddenSettingsStore final : public ISettingsStore {
 public:
  OverriddenSettingsStore(std::unique_ptr<ISettingsStore> inner, std::map<std::string, std::string> overrides);

  const SettingValue* Find(std::string_view key) const override;
  void Put(std::string_view key, SettingValue value) override;
  /// An overridden key stays overridden; the store underneath loses it.
  void DeleteKey(std::string_view key) override { _inner->DeleteKey(key); }
  void DeleteAll() override { _inner->DeleteAll(); }
  void Save() override { _inner->Save(); }

 private:
  std::unique_ptr<ISettingsStore> _inner;
  std::map<std::string, SettingValue, std::less<>> _overrides;
};

}  // namespace hopscape
