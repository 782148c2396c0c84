#pragma once
// BadgeHandler: a link button with a "new" marker that goes away, for good, once the player has
// followed the link.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class Badge;

class BadgeHandler final : public Component {
 public:
  static constexpr const char* KEY_PREFIX = "BadgeSeen_";

  Ref<hopscape::Badge> Badge;
  /// Names the marker; the settings key is "BadgeSeen_" + Key.
  std::string Key;
  /// Where the link leads while the marker shows, and once it has been seen.
  std::string BadgeUrl;
  std::string NoBadgeUrl;

  /// The button's handler: sends "MenuUI_TinloomClick", clears the marker, opens the link.
  void GotoUrl();

 protected:
  void Start() override;

 private:
  std::string InternalKey() const { return KEY_PREFIX + Key; }
  Task<void> Follow(std::string url);
};

}  // namespace hopscape
