#pragma once
// The six kinds of cosmetic item. Their names are also the item classes of catalog items and
// part of the settings keys of what is equipped.

#include <cstdint>
#include <optional>
#include <string_view>

namespace hopscape {

enum class CosmeticType : std::int32_t {
  PlayerSkin = 0,
  PlayerTrail = 1,
  EnemySkin = 2,
  Background = 3,
  GemSkin = 4,
  Music = 5,
};

inline constexpr CosmeticType ALL_COSMETIC_TYPES[] = {CosmeticType::PlayerSkin, CosmeticType::PlayerTrail,
                                                      CosmeticType::EnemySkin,  CosmeticType::Background,
                                                      CosmeticType::GemSkin,    CosmeticType::Music};

/// "PlayerSkin", "PlayerTrail", ...
constexpr std::string_view CosmeticTypeName(CosmeticType type) {
  switch (type) {
    case CosmeticType::PlayerSkin: return "PlayerSkin";
    case CosmeticType::PlayerTrail: return "PlayerTrail";
    case CosmeticType::EnemySkin: return "EnemySkin";
    case CosmeticType::Background: return "Background";
    case CosmeticType::GemSkin: return "GemSkin";
    case CosmeticType::Music: return "Music";
  }
  return "";
}

/// The names players read in the shop and in rewards.
class CosmeticFriendlyStrings {
 public:
  /// "Costume", "Item" (trails), "Enemy Outfit", "World", "Gem Theme", "Tune"; "Item" for any
  /// other value.
  static constexpr std::string_view GetFriendlyItemClass(CosmeticType type) {
    switch (type) {
      case CosmeticType::PlayerSkin: return "Costume";
      case CosmeticType::PlayerTrail: return "Item";
      case CosmeticType::EnemySkin: return "Enemy Outfit";
      case CosmeticType::Background: return "World";
      case CosmeticType::GemSkin: return "Gem Theme";
      case CosmeticType::Music: return "Tune";
    }
    return "Item";
  }
  /// The same from the kind's name ("PlayerSkin", ...); "Item" for a name that is no kind.
  static constexpr std::string_view GetFriendlyItemClass(std::string_view cosmeticStr) {
    for (CosmeticType type : ALL_COSMETIC_TYPES)
      if (CosmeticTypeName(type) == cosmeticStr) return GetFriendlyItemClass(type);
    return "Item";
  }
};

/// The kind named `cosmeticStr` ("PlayerSkin", ...); none for a name that is no kind.
constexpr std::optional<CosmeticType> ParseCosmeticType(std::string_view cosmeticStr) {
  for (CosmeticType type : ALL_COSMETIC_TYPES)
    if (CosmeticTypeName(type) == cosmeticStr) return type;
  return std::nullopt;
}

}  // namespace hopscape
