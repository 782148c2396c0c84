#pragma once
// ShopController: the wardrobe screen. With the catalog switched off it lists, for every kind of
// look, the one worn (the classic looks that ship with the game) and leads back to the menu.

#include <string>

#include "cosmetics/CosmeticType.h"
#include "platform/engine/Component.h"

namespace hopscape {

class ShopController final : public Component {
 public:
  /// Back to the main menu.
  void Back();

  /// The name the screen gives a kind of look ("World", "Tune").
  static std::string KindName(CosmeticType type);
};

}  // namespace hopscape
