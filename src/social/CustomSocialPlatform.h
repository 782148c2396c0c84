#pragma once
// CustomSocialPlatform: the adapter of every platform but Android. Its identity is the social
// service's device id (on a computer, the device identity kept in the settings store), linked to
// the backend account as an Android-device identity.
#include "social/AbstractSocialPlatform.h"

namespace hopscape {

class CustomSocialPlatform final : public AbstractSocialPlatform {
 public:
  static constexpr int PLATFORM_TYPE = 11;

  Task<AccountLinkResult> LinkAccount(bool force) override;
  int PlatformType() const override { return PLATFORM_TYPE; }
  Task<std::optional<LoginResult>> GetLinkedAccount() override;

 private:
  static Task<std::optional<LoginResult>> RunGetLinkedAccount(std::shared_ptr<AbstractSocialPlatform> self);
};

}  // namespace hopscape
