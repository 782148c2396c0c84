/*
 * Reads the support contacts from the settings store on each call and strips the white space
 * around them, keeping no copy here.
 */
#include "core/SupportAddresses.h"

#include "platform/engine/SettingsStore.h"

namespace hopscape {

namespace {
std::string Trimmed(std::string_view key) {
  const std::string value = Settings::Store().GetString(key);
  const auto first = value.find_first_not_of(" \t\r\n");
  // A value of blanks alone has no first character to find and counts as unset.
  if (first == std::string::npos) return {};
  const auto last = value.find_last_not_of(" \t\r\n");
  return value.substr(first, last - first + 1);
}
}  // namespace

std::string SupportAddresses::Email() { return Trimmed(EMAIL_KEY); }
std::string SupportAddresses::FaqUrl() { return Trimmed(FAQ_KEY); }

bool SupportAddresses::ContactSet() { return !Email().empty() || !FaqUrl().empty(); }

}  // namespace hopscape
