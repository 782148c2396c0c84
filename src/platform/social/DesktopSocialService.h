#pragma once
// DesktopSocialService: the social service of a computer. Signing in binds a device identity to
// the local player: a random id made on the first sign-in and kept in the settings store, with
// the user's login name as the player's name. The same id in another data folder (copied there,
// or set with --setting) is the same identity on a second computer.
#include "platform/social/ISocialService.h"

namespace hopscape {

class DesktopSocialService final : public ISocialService {
 public:
  /// The settings-store key of the device identity.
  static constexpr const char* PREF_DEVICE_ID = "SocialDeviceId";
  /// The settings-store key of a name that replaces the login name (empty or absent: the login name).
  static constexpr const char* PREF_USER_NAME = "SocialUserName";

  bool Authenticated() const override { return _authenticated; }
  /// Makes the device identity when there is none yet and signs in; answers true unless the
  /// identity cannot be kept (a settings store that refuses the write).
  void Authenticate(std::function<void(bool)> onDone) override;
  std::string LocalUserId() const override;
  std::string LocalUserName() const override;

  /// The user's login name ($USER, else the account database's), empty when neither says.
  static std::string LoginName();

 private:
  bool _authenticated = false;
};

}  // namespace hopscape
