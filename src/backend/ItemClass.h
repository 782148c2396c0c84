#pragma once
// ItemClass: the classes of the backend's items. A class travels as its member's name
// ("PlayerSkin"); the six from Background to PlayerTrail are the cosmetic classes.

#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/BackendTypes.h"

namespace hopscape {

enum class ItemClass : int {
  Crate = 0,
  CratePack = 1,
  Background = 2,
  EnemySkin = 3,
  GemSkin = 4,
  Music = 5,
  PlayerSkin = 6,
  PlayerTrail = 7,
};

class Item {
 public:
  /// The member's name ("PlayerSkin").
  static std::string_view ClassName(ItemClass itemClass);
  /// The member a name stands for; none for an unknown name.
  static std::optional<ItemClass> ParseClass(std::string_view name);
  /// True for the six cosmetic classes.
  static bool IsCosmetic(ItemClass itemClass) {
    return itemClass >= ItemClass::Background && itemClass <= ItemClass::PlayerTrail;
  }
  /// True when the record's class string is the name of `itemClass`.
  static bool ClassEquals(const ItemInstance& instance, ItemClass itemClass) {
    return instance.ItemClass == ClassName(itemClass);
  }
};

}  // namespace hopscape
