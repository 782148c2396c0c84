/*
 * Deactivates its own object on waking unless the platform name is exactly "Android" or "iOS"; the
 * comparison is case-sensitive.
 */
#include "ui/DisplayWhenSocialPlatformActive.h"

#include "platform/engine/AppInfo.h"
#include "platform/engine/GameObject.h"

namespace hopscape {

bool DisplayWhenSocialPlatformActive::SocialPlatformActive(std::string_view platformName) {
  return platformName == "Android" || platformName == "iOS";
}

void DisplayWhenSocialPlatformActive::Awake() {
  if (!SocialPlatformActive(AppInfo::PlatformName())) GetGameObject().SetActive(false);
}

}  // namespace hopscape
