#pragma once
// SocialPlatformFactory: picks the social platform adapter for the platform the game runs on.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/social/IPlayGamesClient.h"
#include "social/AbstractSocialPlatform.h"

namespace hopscape {

class SocialPlatformFactory {
 public:
  /// The games-service client of an Android build; unset elsewhere.
  static inline std::function<std::unique_ptr<IPlayGamesClient>()> PlayGamesClient;

  /// GetPlatform(AppInfo::PlatformName()).
  static std::shared_ptr<AbstractSocialPlatform> GetPlatform();
  /// The games-service adapter on "Android" (when the build has its client; without one the error
  /// is logged and the custom adapter stands in), the custom adapter everywhere else.
  static std::shared_ptr<AbstractSocialPlatform> GetPlatform(std::string_view platformName);
};

}  // namespace hopscape
