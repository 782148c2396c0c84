#pragma once
// Published when a cosmetic item is equipped: the item, the two settings keys written and their
// values.

#include <string>

#include "backend/DareCatalogItem.h"
#include "core/Events.h"

namespace hopscape {

struct CosmeticEquipEvent : ITinloomEvent {
  DareCatalogItem Item;
  std::string ItemIdKey;
  std::string ItemId;
  std::string ResourceKey;
  std::string ResourceName;
};

}  // namespace hopscape
