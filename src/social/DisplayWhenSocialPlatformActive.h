#pragma once
// DisplayWhenSocialPlatformActive: keeps its object shown only on one social platform (Show) or
// only on the others (!Show), by the sign-in service's adapter; decided once, when it starts.
#include "platform/engine/Component.h"

namespace hopscape {

class DisplayWhenSocialPlatformActive : public Component {
 public:
  /// A platform type number (4 Google Play, 11 custom device).
  int Platform = 0;
  /// True: shown only on Platform; false: shown only elsewhere.
  bool Show = true;

 protected:
  void Start() override;
};

}  // namespace hopscape
