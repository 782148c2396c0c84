#pragma once
// SettingsStoreExt: small conveniences over the settings store that game code shares.

#include <string_view>

namespace hopscape {

class SettingsStoreExt {
 public:
  /// True the first time it is asked about `key`: false when Settings::Store() holds a non-zero
  /// int under `key`; otherwise stores 1 under `key` and returns true. Main thread only.
  static bool FirstTime(std::string_view key);
};

}  // namespace hopscape
