#pragma once
// The settings panel the main menu opens (the pause menu, shown over the menu). The menu knows it
// only through this, so it can be built before the panel exists.

namespace hopscape {

class ISettingsPanel {
 public:
  virtual ~ISettingsPanel() = default;
  /// Shows the panel (and pauses the game under it); nothing when it is shown already.
  virtual void Pause() = 0;
};

}  // namespace hopscape
