#pragma once
// MenuController: the main menu's buttons. Each handler sends its analytics event before it acts.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class ISettingsPanel;

class MenuController final : public Component {
 public:
  /// The component that is the settings panel the settings button opens (an ISettingsPanel);
  /// without one the click is only logged (the scene leaves the button out then).
  Ref<Component> SettingsPanel;

  /// The settings panel among the live components (the persistent scene's), or null.
  static Component* FindSettingsPanel();

  /// "MenuUI_SettingsClick", then the settings panel.
  void ViewPauseMenu();
  /// "MenuUI_ViewLoaderboardClick", then the leaderboard screen.
  void ViewLeaderboard();
  /// "MenuUI_HopShopClick", then the shop.
  void ViewShop();
  /// "MenuUI_PlayNowClick", then the stage.
  void PlayNow();
};

}  // namespace hopscape
