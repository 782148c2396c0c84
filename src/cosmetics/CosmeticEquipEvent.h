#pragma once
// Published when a cosmetic item is equipped: the two settings keys written and their values.
// (The catalog item itself joins the record with the catalog, which this edition switches off.)

#include <string>

#include "core/Events.h"

namespace hopscape {

struct CosmeticEquipEvent : ITinloomEvent {
  std::string ItemIdKey;
  std::string ItemId;
  std::string ResourceKey;
  std::string ResourceName;
};

}  // namespace hopscape
