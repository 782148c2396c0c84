/*
 * Chooses the sign-in adapter by platform name: the games-service one when a client can be made,
 * otherwise the custom-device one, so the caller never receives null.
 */
#include "social/SocialPlatformFactory.h"

#include "platform/engine/AppInfo.h"
#include "platform/engine/Log.h"
#include "social/CustomSocialPlatform.h"
#include "social/PlayGamesSocialPlatform.h"

namespace hopscape {

std::shared_ptr<AbstractSocialPlatform> SocialPlatformFactory::GetPlatform() {
  return GetPlatform(AppInfo::PlatformName());
}

std::shared_ptr<AbstractSocialPlatform> SocialPlatformFactory::GetPlatform(std::string_view platformName) {
  if (platformName == "Android") {
    // The hook may be unset or may itself return null; both cases fall through to the custom
    // adapter.
    if (std::unique_ptr<IPlayGamesClient> client = PlayGamesClient ? PlayGamesClient() : nullptr)
      return std::make_shared<PlayGamesSocialPlatform>(std::move(client));
    Log::Error("SocialPlatformFactory: this build has no games-service client; signing in as a custom device");
  }
  return std::make_shared<CustomSocialPlatform>();
}

}  // namespace hopscape
