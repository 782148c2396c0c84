#pragma once
// GoatAvatar: the local player's goat in a UI image, in the player skin equipped now. It stands
// in for the animated, per-player avatar until that is built: one still sprite of the skin.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace hopscape {

class Image;

class GoatAvatar : public Component {
 public:
  /// Where the goat is drawn.
  Ref<hopscape::Image> Image;
  /// The still sprite of a player-skin resource ("Classic"); set by the scene that builds it.
  std::function<SpriteHandle(const std::string& skinResource)> SpriteOfSkin;

  /// Shows the local player's goat in the equipped skin.
  void LocalAvatar();
  /// The skin shown last; empty before the first LocalAvatar().
  const std::string& Skin() const { return _skin; }

 private:
  std::string _skin;
};

}  // namespace hopscape
