#pragma once
// Cosmetics: what is equipped, as the settings store remembers it, where each item's resources
// lie under the resources root, and equipping. Every consumer reads the store anew when the stage
// loads (nothing is cached here); with nothing stored each kind wears its classic item.

#include <optional>
#include <string>
#include <string_view>

#include "cosmetics/CosmeticType.h"
#include "cosmetics/PreviewDef.h"
#include "platform/engine/Resources.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class DareCatalogItem;

class Cosmetics {
 public:
  /// The resource every kind wears by default.
  static constexpr std::string_view DEFAULT_RESOURCE = "Classic";
  /// The model of a skin name without one.
  static constexpr std::string_view DEFAULT_MODEL = "Classic";
  /// The creep kind whose skin stands for a creep outfit's preview.
  static constexpr std::string_view PREVIEW_ENEMY = "Pea";

  Cosmetics() = delete;

  /// "Cosmetic_" + kind + "_ItemId".
  static std::string ItemIdKey(std::string_view cosmeticStr);
  /// "Cosmetic_" + kind + "_Resource".
  static std::string ResourceKey(std::string_view cosmeticStr);

  /// The kind's default item id ("playerskin_classic", ...); empty for a name that is no kind.
  static std::string GetDefaultCosmeticItemId(std::string_view cosmeticStr);
  static std::string GetDefaultCosmeticItemId(CosmeticType type);
  static std::string GetDefaultCosmeticResource(CosmeticType) { return std::string(DEFAULT_RESOURCE); }

  /// The equipped item id of the kind, else its default.
  static std::string GetEquippedItemId(std::string_view cosmeticStr);
  static std::string GetEquippedItemId(CosmeticType type);
  /// The equipped resource name of the kind, else "Classic".
  static std::string GetEquippedResource(CosmeticType type);

  /// A skin name's model and skin: "model:skin", or "skin" alone on the classic model. A name
  /// with more colons uses its first two parts.
  struct SkinName {
    std::string Model;
    std::string Skin;
  };
  static SkinName SplitSkinName(std::string_view resourceName);

  /// Where the item's main resource lies; `subType` is the creep kind for creep skins ("Pea",
  /// "Hotdog", "Potato"). Empty for a value that is no kind.
  static std::string GetResourcePath(CosmeticType type, std::string_view resourceName, std::string_view subType = {});
  static std::string GetResourcePath(const DareCatalogItem& item, std::string_view subType = {});
  /// Where the model's shared resource lies (empty for worlds and tunes, which have none).
  static std::string GetResourceModelPath(CosmeticType type, std::string_view resourceName,
                                          std::string_view subType = {});
  static std::string PlayerSkinResourcePath(std::string_view resourceName);
  static std::string PlayerSkinResourceModelPath(std::string_view resourceName);
  static std::string EnemySkinResourcePath(std::string_view resourceName, std::string_view enemy);
  static std::string EnemySkinResourceModelPath(std::string_view resourceName, std::string_view enemy);

  static PreviewDef GetPreviewDef(CosmeticType type, std::string_view resourceName);
  /// No path and no type for an item whose class is no kind.
  static PreviewDef GetPreviewDef(const DareCatalogItem& item);
  /// The item's preview loaded as a T (a sprite); none when it is missing or no sprite.
  template <class T>
  static std::optional<T> GetPreview(const DareCatalogItem& item) {
    const PreviewDef preview = GetPreviewDef(item);
    if (preview.Type != PreviewType::Sprite) return std::nullopt;
    return Resources::Load<T>(preview.Path);
  }

  /// Wears `item` from now on: writes both keys, sends "ShopUI_ItemEquipped", publishes
  /// CosmeticEquipEvent, and for a player skin tells the backend ("UnequipSkin" for the classic
  /// one, else "EquipSkin") without waiting. Only cosmetic items are passed.
  static void Equip(const DareCatalogItem& item);
  /// Waits for the catalog's load, whatever its outcome, then equips its item of that id; nothing
  /// when the catalog has none (always so while the catalog is switched off).
  static Task<void> Equip(std::string itemId);
};

}  // namespace hopscape
