#pragma once
// SocialUIController: the sign-in help panel. Its button opens the sign-in help page of the
// support site (the "SupportSiteUrl" setting) in the browser; without an address the button is
// hidden rather than dead.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class SocialUIController : public Component {
 public:
  /// Settings-store key of the support site's address ("https://hopscape.example").
  static constexpr const char* PREF_SUPPORT_SITE = "SupportSiteUrl";
  static constexpr const char* HELP_PATH = "/social-signin-help";

  /// The help button; hidden when no support site is set.
  Ref<GameObject> HelpButton;

  /// The help page's address; empty when no support site is set.
  static std::string HelpAddress();
  /// Opens the help page; false when there is none or nothing opened it.
  bool SocialSigninHelp();
  /// Removes the panel.
  void CloseSocialUI();

 protected:
  void Start() override;
};

}  // namespace hopscape
