/*
 * Turns a stored int into a once-only flag, set before the caller acts on it.
 */
#include "core/SettingsStoreExt.h"

#include "platform/engine/SettingsStore.h"

namespace hopscape {

bool SettingsStoreExt::FirstTime(std::string_view key) {
  ISettingsStore& store = Settings::Store();
  if (store.GetInt(key) != 0) return false;
  store.SetInt(key, 1);
  return true;
}

}  // namespace hopscape
