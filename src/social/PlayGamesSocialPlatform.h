#pragma once
// PlayGamesSocialPlatform: the adapter of Android's games service. Every backend call it makes
// first takes a fresh server auth code from the service (the sign-in's own code once, then a new
// one per call), so a call goes out only while the service still vouches for the player. Our
// backend takes the service's player id for the identity (it cannot reach the service to trade a
// code), so the code itself stays on the device.
#include <memory>

#include "platform/social/IPlayGamesClient.h"
#include "social/AbstractSocialPlatform.h"

namespace hopscape {

class PlayGamesSocialPlatform final : public AbstractSocialPlatform {
 public:
  static constexpr int PLATFORM_TYPE = 4;
  /// The backend's provider name of this identity.
  static constexpr const char* PROVIDER = "Google";

  /// Configures `client` (scope "profile", a server auth code, no forced refresh token, debug log
  /// on) and signs in through it from now on.
  explicit PlayGamesSocialPlatform(std::unique_ptr<IPlayGamesClient> client);

  Task<AccountLinkResult> LinkAccount(bool force) override;
  int PlatformType() const override { return PLATFORM_TYPE; }
  Task<std::optional<LoginResult>> GetLinkedAccount() override;
  ISocialService& SocialService() const override { return *_client; }

  /// A server auth code for one backend call; empty when the service gives none.
  Task<std::string> GetAuthCode();

 private:
  static Task<AccountLinkResult> RunLinkAccount(std::shared_ptr<PlayGamesSocialPlatform> self, bool force);
  static Task<std::optional<LoginResult>> RunGetLinkedAccount(std::shared_ptr<PlayGamesSocialPlatform> self);
  std::shared_ptr<PlayGamesSocialPlatform> Self();
  std::unique_ptr<IPlayGamesClient> _client;
  bool _signInCodeUsed = false;
};

}  // namespace hopscape
