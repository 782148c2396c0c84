#pragma once
// DareAvatar: the goat drawn for a player in a row or a card, told apart from its neighbours by a
// mirror flip and a background colour that follow from the player's id. Every avatar wears the
// classic look.

#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Image;

class DareAvatar final : public Component {
 public:
  /// The resource path of the look every avatar shows.
  static constexpr const char* CLASSIC_LOOK = "Sprites/Goat/Run1";

  Ref<hopscape::Image> Avatar;
  Ref<hopscape::Image> Background;
  /// The palette the background colour is picked from.
  std::vector<Color> BackgroundColors;

  /// Remembers whose goat this is (and the statistic that would name its look), then flips and
  /// tints it for that player once.
  void SetProfile(const std::optional<PlayerProfile>& profile, std::string skinStatName);
  /// Shows the goat (loading its look the first time).
  void Load();
  /// Hides the goat; the look stays loaded.
  void Unload();
  /// Loads the classic look into the image.
  void Empty();
  bool IsLoaded() const { return _isLoaded; }
  bool IsMirrored() const { return _mirrored; }
  const std::string& SkinStatName() const { return _skinStatName; }

 private:
  void Customize();

  std::optional<PlayerProfile> _profile;
  std::string _skinStatName;
  bool _customized = false;
  bool _mirrored = false;
  bool _isLoaded = false;
};

}  // namespace hopscape
