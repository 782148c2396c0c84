/*
 * Maps cosmetic kinds and resource names to settings keys, resource paths and previews, and
 * records which item is worn. Skin names are first split into model and skin, while the resource
 * paths of the other kinds use the name as it stands. The path and preview overloads that take a
 * catalog item parse its class first and give an empty result for one that is no kind. Equipping
 * writes the store before it announces the change, and the getters read that store through the
 * same two key builders.
 */
#include "cosmetics/Cosmetics.h"

#include <cctype>

#include "backend/AnalyticsEvent.h"
#include "backend/Catalog.h"
#include "backend/CloudScript.h"
#include "backend/DareCatalogItem.h"
#include "core/Events.h"
#include "core/Svc.h"
#include "cosmetics/CosmeticEquipEvent.h"
#include "platform/engine/SettingsStore.h"

namespace hopscape {

namespace {

std::string Key(std::string_view kind, std::string_view suffix) {
  std::string key = "Cosmetic_";
  key += kind;
  key += suffix;
  return key;
}

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

}  // namespace

std::string Cosmetics::ItemIdKey(std::string_view cosmeticStr) { return Key(cosmeticStr, "_ItemId"); }

std::string Cosmetics::ResourceKey(std::string_view cosmeticStr) { return Key(cosmeticStr, "_Resource"); }

// Lower-cases the kind's name and appends the suffix, so "PlayerSkin" gives "playerskin_classic".
// The parse comes first so that an unknown name yields an empty id instead of a made-up one.
std::string Cosmetics::GetDefaultCosmeticItemId(std::string_view cosmeticStr) {
  if (!ParseCosmeticType(cosmeticStr)) return {};
  std::string id;
  // std::tolower is undefined for negative values other than EOF, and a plain char can be
  // negative, hence the detour through unsigned char.
  for (char c : cosmeticStr) id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id + "_classic";
}

std::string Cosmetics::GetDefaultCosmeticItemId(CosmeticType type) { return GetDefaultCosmeticItemId(CosmeticTypeName(type)); }

std::string Cosmetics::GetEquippedItemId(std::string_view cosmeticStr) {
  return Settings::Store().GetString(ItemIdKey(cosmeticStr), GetDefaultCosmeticItemId(cosmeticStr));
}

std::string Cosmetics::GetEquippedItemId(CosmeticType type) { return GetEquippedItemId(CosmeticTypeName(type)); }

std::string Cosmetics::GetEquippedResource(CosmeticType type) {
  return Settings::Store().GetString(ResourceKey(CosmeticTypeName(type)), DEFAULT_RESOURCE);
}

// Cuts at the first colon and then at the next one in what follows: "A:B:C" gives model "A" and
// skin "B", and "B" alone gives model "Classic" and skin "B". Without a second colon find returns
// npos, and substr keeps the whole remainder.
Cosmetics::SkinName Cosmetics::SplitSkinName(std::string_view resourceName) {
  const auto colon = resourceName.find(':');
  if (colon == std::string_view::npos) return {std::string(DEFAULT_MODEL), std::string(resourceName)};
  const std::string_view rest = resourceName.substr(colon + 1);
  return {std::string(resourceName.substr(0, colon)), std::string(rest.substr(0, rest.find(':')))};
}

std::string Cosmetics::PlayerSkinResourcePath(std::string_view resourceName) {
  const SkinName name = SplitSkinName(resourceName);
  return Join({"Characters/Dare/Models/", name.Model, "/Skins/", name.Skin});
}

// The skin half plays no part, so "A:B" and "A:C" both lead to "Characters/Dare/Models/A/A".
std::string Cosmetics::PlayerSkinResourceModelPath(std::string_view resourceName) {
  const SkinName name = SplitSkinName(resourceName);
  return Join({"Characters/Dare/Models/", name.Model, "/", name.Model});
}

std::string Cosmetics::EnemySkinResourcePath(std::string_view resourceName, std::string_view enemy) {
  const SkinName name = SplitSkinName(resourceName);
  return Join({"Characters/Enemies/", enemy, "/Models/", name.Model, "/Skins/", name.Skin});
}

std::string Cosmetics::EnemySkinResourceModelPath(std::string_view resourceName, std::string_view enemy) {
  const SkinName name = SplitSkinName(resourceName);
  return Join({"Characters/Enemies/", enemy, "/Models/", name.Model, "/", name.Model});
}

// Only EnemySkin reads `subType`, which becomes the folder under Characters/Enemies, so a caller
// must supply it for that kind.
std::string Cosmetics::GetResourcePath(CosmeticType type, std::string_view resourceName, std::string_view subType) {
  switch (type) {
    case CosmeticType::PlayerSkin: return PlayerSkinResourcePath(resourceName);
    case CosmeticType::PlayerTrail: return Join({"Accessories/Trails/", resourceName, "/", resourceName});
    case CosmeticType::EnemySkin: return EnemySkinResourcePath(resourceName, subType);
    case CosmeticType::Background: return Join({"Worlds/", resourceName, "/", resourceName});
    case CosmeticType::GemSkin: return Join({"Pickups/Gem/Skins/", resourceName, "/", resourceName});
    case CosmeticType::Music: return Join({"Sounds/Music/", resourceName});
  }
  // Reached just for a value outside the listed cases, such as an integer cast to the enum.
  return {};
}

std::string Cosmetics::GetResourcePath(const DareCatalogItem& item, std::string_view subType) {
  const auto type = ParseCosmeticType(item.ItemClass);
  return type ? GetResourcePath(*type, item.CustomData.ResourceName, subType) : std::string();
}

std::string Cosmetics::GetResourceModelPath(CosmeticType type, std::string_view resourceName,
                                            std::string_view subType) {
  switch (type) {
    case CosmeticType::PlayerSkin: return PlayerSkinResourceModelPath(resourceName);
    case CosmeticType::EnemySkin: return EnemySkinResourceModelPath(resourceName, subType);
    case CosmeticType::PlayerTrail:
    // These kinds have no model apart from their main resource, so that path is returned;
    // `subType` can be dropped because neither case reads it.
    case CosmeticType::GemSkin: return GetResourcePath(type, resourceName);
    case CosmeticType::Background:
    case CosmeticType::Music: return {};
  }
  return {};
}

PreviewDef Cosmetics::GetPreviewDef(CosmeticType type, std::string_view resourceName) {
  switch (type) {
    case CosmeticType::PlayerSkin: return {PlayerSkinResourcePath(resourceName), PreviewType::Sprite};
    case CosmeticType::PlayerTrail:
      return {Join({"Accessories/Trails/", resourceName, "/Preview"}), PreviewType::Template};
    case CosmeticType::EnemySkin: return {EnemySkinResourcePath(resourceName, PREVIEW_ENEMY), PreviewType::Sprite};
    case CosmeticType::Background: return {Join({"Worlds/", resourceName, "/Preview"}), PreviewType::Sprite};
    case CosmeticType::GemSkin:
      return {Join({"Pickups/Gem/Skins/", resourceName, "/Idle/GemIdle_1"}), PreviewType::Sprite};
    // All tunes share one picture, so the resource name is ignored.
    case CosmeticType::Music: return {"Cosmetics/Previews/Static/VinylRecord", PreviewType::Sprite};
  }
  return {};
}

// A class that does not parse gives a default PreviewDef, whose type None makes GetPreview return
// before it loads anything.
PreviewDef Cosmetics::GetPreviewDef(const DareCatalogItem& item) {
  const auto type = ParseCosmeticType(item.ItemClass);
  return type ? GetPreviewDef(*type, item.CustomData.ResourceName) : PreviewDef{};
}

// Both keys are built from the item's class as it is spelled, while GetEquippedResource builds its
// key from CosmeticTypeName; the two must match for the worn item to be found again.
void Cosmetics::Equip(const DareCatalogItem& item) {
  CosmeticEquipEvent equipped;
  equipped.Item = item;
  equipped.ResourceKey = ResourceKey(item.ItemClass);
  equipped.ResourceName = item.CustomData.ResourceName;
  equipped.ItemIdKey = ItemIdKey(item.ItemClass);
  equipped.ItemId = item.ItemId;
  // Stored before the event goes out, so a listener that reads the store finds the new item and
  // not the previous one.
  Settings::Store().SetString(equipped.ResourceKey, equipped.ResourceName);
  Settings::Store().SetString(equipped.ItemIdKey, equipped.ItemId);
  AnalyticsEvent("ShopUI_ItemEquipped").AddString("item_class", item.ItemClass).AddString("item_id", item.ItemId).Send();
  Svc::Get<Events>().Dispatch(equipped);
  // The parse gives an optional, and an empty one compares unequal to PlayerSkin, so a class that
  // is no kind leaves here too.
  if (ParseCosmeticType(item.ItemClass) != CosmeticType::PlayerSkin) return;
  // The worn skin is recorded on the backend so others see it on the boards; its answer is not
  // waited for.
  if (item.Classic())
    CloudScript::Execute({"UnequipSkin", nullptr});
  else
    CloudScript::Execute({"EquipSkin", {{"SkinItemId", item.ItemId}}});
}

// `itemId` is taken by value because the coroutine suspends; a view of the caller's string could
// dangle by the time the load is done.
Task<void> Cosmetics::Equip(std::string itemId) {
  Catalog& catalog = Svc::Get<Catalog>();
  const Task<SvcStatus> load = catalog.Load();
  co_await load.Done();
  // Looked up after the wait, so that items brought in by the load are found; an unknown id ends
  // the task without equipping.
  if (const DareCatalogItem* item = Svc::Get<Catalog>().GetItem(itemId)) Equip(*item);
}

}  // namespace hopscape
