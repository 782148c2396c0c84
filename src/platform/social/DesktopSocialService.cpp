/*
 * Signs the player in by making sure the settings store holds a device id, then reports the result
 * through a job posted to the main-thread scheduler. Until that job runs, the id and name read as
 * empty; afterwards both are read from the store on each call.
 */
#include "platform/social/DesktopSocialService.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/engine/Guid.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {

void DesktopSocialService::Authenticate(std::function<void(bool)> onDone) {
  ISettingsStore& store = Settings::Store();
  if (store.GetString(PREF_DEVICE_ID).empty()) store.SetString(PREF_DEVICE_ID, Guid::NewString());
  // Read back after the write, so a store that did not keep the id gives a failed sign-in.
  const bool signedIn = !store.GetString(PREF_DEVICE_ID).empty();
  if (!signedIn) Log::Warning("DesktopSocialService: the device identity could not be kept; not signed in");
  // Signed in when the answer comes, as with a platform's sign-in.
  Scheduler::Main().Post([this, onDone = std::move(onDone), signedIn] {
    // A later failed attempt does not undo an earlier sign-in, though its callback still gets
    // false.
    _authenticated = _authenticated || signedIn;
    if (onDone) onDone(signedIn);
  });
}

std::string DesktopSocialService::LocalUserId() const {
  return _authenticated ? Settings::Store().GetString(PREF_DEVICE_ID) : std::string();
}

std::string DesktopSocialService::LocalUserName() const {
  if (!_authenticated) return {};
  std::string chosen = Settings::Store().GetString(PREF_USER_NAME);
  return chosen.empty() ? LoginName() : chosen;
}

std::string DesktopSocialService::LoginName() {
  if (const char* user = std::getenv("USER"); user && *user) return user;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
  return {};
}

}  // namespace hopscape
