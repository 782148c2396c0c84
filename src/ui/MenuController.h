#pragma once
// MenuController: the main menu's buttons. Each handler sends its analytics event before it acts.

#include "platform/engine/Component.h"

namespace hopscape {

class ISettingsPanel;

class MenuController final : public Component {
 public:
  /// The panel the settings button opens; without one the click is only logged (the scene leaves
  /// the button out then).
  ISettingsPanel* SettingsPanel = nullptr;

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
