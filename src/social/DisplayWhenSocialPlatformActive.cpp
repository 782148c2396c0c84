/*
 * Compares the active social platform's type with Platform once at start, then sets the object
 * active or inactive accordingly.
 */
#include "social/DisplayWhenSocialPlatformActive.h"

#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "social/VodiVizavi.h"

namespace hopscape {

void DisplayWhenSocialPlatformActive::Start() {
  const bool onPlatform = Svc::Get<VodiVizavi>().SocialPlatformType() == Platform;
  GetGameObject().SetActive(Show ? onPlatform : !onPlatform);
}

}  // namespace hopscape
