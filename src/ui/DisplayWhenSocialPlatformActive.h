#pragma once
// DisplayWhenSocialPlatformActive: keeps its object (a button to the platform's own screens) only
// where the platform has a social service; elsewhere it is hidden rather than left dead.

#include <string_view>

#include "platform/engine/Component.h"

namespace hopscape {

class DisplayWhenSocialPlatformActive final : public Component {
 public:
  /// True on the platforms whose social service has its own screens (phones).
  static bool SocialPlatformActive(std::string_view platformName);

 protected:
  void Awake() override;
};

}  // namespace hopscape
