#pragma once
// DareCatalogItem: one catalog item as the game sees it: the backend's catalog record with its
// custom data read, and what the game derives from it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/CatalogItemCustomData.h"
#include "backend/GrantedItem.h"
#include "backend/ItemClass.h"

namespace hopscape {

class DareCatalogItem {
 public:
  /// From the backend's catalog item record; throws std::runtime_error on a field of the wrong
  /// type. A record without a class leaves ItemClass empty.
  static DareCatalogItem FromJson(const nlohmann::json& record);

  std::string ItemId;
  std::string ItemClass;  ///< the class name, as the record has it
  std::string DisplayName;
  std::string Description;
  std::string CatalogVersion;
  std::vector<std::string> Tags;
  std::string ItemImageUrl;
  bool IsStackable = false;
  bool IsTradable = false;
  bool IsLimitedEdition = false;
  std::int32_t InitialLimitedEditionCount = 0;
  bool CanBecomeCharacter = false;
  nlohmann::json Bundle;      ///< the record's bundle, container and consumable parts, as sent
  nlohmann::json Container;
  nlohmann::json Consumable;
  /// The custom data (empty when absent or unreadable), its Cosmetic flag set from the class.
  CatalogItemCustomData CustomData;

  /// The class as a member; none for a class name the game does not know.
  std::optional<hopscape::ItemClass> Class() const { return Item::ParseClass(ItemClass); }
  bool Classic() const { return CustomData.Classic; }
  bool Special() const { return CustomData.Special; }
  /// ItemId in lower case.
  std::string StoreId() const;
  /// The hash of ItemId, computed once.
  std::int32_t Get32BitHashCode() const;
  /// The inventory record of a classic item the backend does not hold.
  ItemInstance CreateLocalInstance() const;
  GrantedItem CreateLocalGrantedItem() const;

 private:
  mutable std::optional<std::int32_t> _hash;
};

}  // namespace hopscape
