/*
 * Builds the help page's address from a stored setting and treats an empty address as "no help":
 * the button is then hidden, and a request to open the page returns false.
 */
#include "social/SocialUIController.h"

#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "platform/social/IShareSheet.h"

namespace hopscape {

std::string SocialUIController::HelpAddress() {
  std::string site = Settings::Store().GetString(PREF_SUPPORT_SITE);
  if (site.empty()) return {};
  while (!site.empty() && site.back() == '/') site.pop_back();
  // Trailing slashes are stripped first, so a site stored as "site//" gives
  // "site/social-signin-help", with a single slash.
  return site + HELP_PATH;
}

void SocialUIController::Start() {
  if (GameObject* button = HelpButton.Get()) button->SetActive(!HelpAddress().empty());
}

bool SocialUIController::SocialSigninHelp() {
  const std::string address = HelpAddress();
  IShareSheet* shell = ShareSheet::Current();
  if (address.empty() || shell == nullptr) {
    Log::Warning("SocialUIController: no sign-in help page to open here");
    return false;
  }
  return shell->OpenUrl(address);
}

void SocialUIController::CloseSocialUI() { Object::Destroy(&GetGameObject()); }

}  // namespace hopscape
