#pragma once
// Cosmetics: what is equipped, as the settings store remembers it. Every consumer reads it anew
// when the stage loads; with nothing stored each kind wears its classic item.

#include <string>
#include <string_view>

#include "cosmetics/CosmeticType.h"

namespace hopscape {

class Cosmetics {
 public:
  /// The resource every kind wears by default.
  static constexpr std::string_view DEFAULT_RESOURCE = "Classic";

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
};

}  // namespace hopscape
