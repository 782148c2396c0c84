#pragma once
// GrantedItem: the backend's record of an item granted to the player (a round end's "Rewards"):
// the inventory record of the item, and who got it with what result. Each field travels under
// its own name.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendTypes.h"

namespace hopscape {

struct GrantedItem : ItemInstance {
  std::string CharacterId;
  std::string OwnerPlayerId;  ///< the owner's backend player id
  bool Result = false;

  /// Reads a record; throws std::runtime_error on a field of the wrong type.
  static GrantedItem FromJson(const nlohmann::json& record);
  nlohmann::json ToJson() const;
  /// The inventory record of the same item; the character, the owner and the result stay behind.
  ItemInstance ToItemInstance() const { return static_cast<const ItemInstance&>(*this); }
  static GrantedItem FromItemInstance(const ItemInstance& instance) {
    GrantedItem item;
    static_cast<ItemInstance&>(item) = instance;
    return item;
  }
};

}  // namespace hopscape
