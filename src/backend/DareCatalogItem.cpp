/*
 * Builds a typed item from one JSON catalog record and derives a few values from it. The reading
 * goes through two helpers: an absent or null field leaves the member's default, a wrong type
 * throws. The cosmetic flag is set last, because it needs both the class and the custom data in
 * place. Store id, hash and local inventory records are made from the public fields on request.
 */
#include "backend/DareCatalogItem.h"

#include <cctype>
#include <stdexcept>

#include "core/HashCode.h"

namespace hopscape {

namespace {
// Integers are tested by kind instead of by exact type, because the JSON library stores a parsed
// non-negative number as unsigned, which an equality test with number_integer would reject.
const nlohmann::json* Field(const nlohmann::json& record, const char* key, nlohmann::json::value_t type) {
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return nullptr;
  const bool ok = type == nlohmann::json::value_t::number_integer ? it->is_number_integer() : it->type() == type;
  if (!ok) throw std::runtime_error(std::string("\"") + key + "\" has the wrong type");
  return &*it;
}

// T picks the expected JSON type: bool, 32-bit integer, and string for anything else.
template <class T>
void Read(const nlohmann::json& record, const char* key, T& into) {
  using V = nlohmann::json::value_t;
  constexpr V type = std::is_same_v<T, bool>           ? V::boolean
                     : std::is_same_v<T, std::int32_t> ? V::number_integer
                                                        : V::string;
  if (const nlohmann::json* value = Field(record, key, type)) into = value->get<T>();
}
}  // namespace

DareCatalogItem DareCatalogItem::FromJson(const nlohmann::json& record) {
  if (!record.is_object()) throw std::runtime_error("a catalog item is not an object");
  DareCatalogItem item;
  Read(record, "ItemId", item.ItemId);
  // Catches an absent, a null and an empty id alike, since all three leave ItemId empty.
  if (item.ItemId.empty()) throw std::runtime_error("a catalog item has no \"ItemId\"");
  Read(record, "ItemClass", item.ItemClass);
  Read(record, "DisplayName", item.DisplayName);
  Read(record, "Description", item.Description);
  Read(record, "CatalogVersion", item.CatalogVersion);
  Read(record, "ItemImageUrl", item.ItemImageUrl);
  Read(record, "IsStackable", item.IsStackable);
  Read(record, "IsTradable", item.IsTradable);
  Read(record, "IsLimitedEdition", item.IsLimitedEdition);
  Read(record, "InitialLimitedEditionCount", item.InitialLimitedEditionCount);
  Read(record, "CanBecomeCharacter", item.CanBecomeCharacter);
  // A "Tags" value that is not an array throws, while a tag that is not a string is just skipped.
  if (const auto* tags = Field(record, "Tags", nlohmann::json::value_t::array))
    for (const auto& tag : *tags)
      if (tag.is_string()) item.Tags.push_back(tag);
  item.Bundle = record.value("Bundle", nlohmann::json());
  item.Container = record.value("Container", nlohmann::json());
  item.Consumable = record.value("Consumable", nlohmann::json());
  std::string customData;
  Read(record, "CustomData", customData);
  item.CustomData = CatalogItemCustomData::Parse(customData).value_or(CatalogItemCustomData{});
  const auto itemClass = item.Class();
  // Has to follow the assignment of CustomData, which replaces the whole struct. An unknown class
  // gives false.
  item.CustomData.Cosmetic = itemClass && Item::IsCosmetic(*itemClass);
  return item;
}

std::string DareCatalogItem::StoreId() const {
  std::string id = ItemId;
  // tolower is undefined for negative values, so bytes above 127 go through unsigned char first.
  for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

std::int32_t DareCatalogItem::Get32BitHashCode() const {
  // ItemId must be final before the first call, as later calls return the stored hash.
  if (!_hash) _hash = HashCode::Get32BitHashCode(ItemId);
  return *_hash;
}

ItemInstance DareCatalogItem::CreateLocalInstance() const {
  ItemInstance instance;
  instance.ItemId = ItemId;
  instance.ItemClass = ItemClass;
  instance.DisplayName = DisplayName;
  instance.CatalogVersion = CatalogVersion;
  instance.ItemInstanceId = "local_item:" + ItemId;
  instance.RemainingUses = 0;
  return instance;
}

GrantedItem DareCatalogItem::CreateLocalGrantedItem() const { return GrantedItem::FromItemInstance(CreateLocalInstance()); }

}  // namespace hopscape
