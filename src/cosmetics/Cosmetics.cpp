/*
 * Builds the settings keys for each cosmetic kind and reads what is equipped, falling back to the
 * kind's classic item when nothing is stored. The overloads taking a CosmeticType turn it into its
 * name first, so both forms share the same keys.
 */
#include "cosmetics/Cosmetics.h"

#include <cctype>

#include "platform/engine/SettingsStore.h"

namespace hopscape {

namespace {
std::string Key(std::string_view kind, std::string_view suffix) {
  std::string key = "Cosmetic_";
  key += kind;
  key += suffix;
  return key;
}
}  // namespace

std::string Cosmetics::ItemIdKey(std::string_view cosmeticStr) { return Key(cosmeticStr, "_ItemId"); }

std::string Cosmetics::ResourceKey(std::string_view cosmeticStr) { return Key(cosmeticStr, "_Resource"); }

// The match is exact, including case: "GemSkin" gives "gemskin_classic", while "gemskin" matches
// no kind and gives an empty string.
std::string Cosmetics::GetDefaultCosmeticItemId(std::string_view cosmeticStr) {
  for (CosmeticType type : ALL_COSMETIC_TYPES) {
    if (CosmeticTypeName(type) != cosmeticStr) continue;
    std::string id;
    // std::tolower is undefined for negative values other than EOF, hence the cast through
    // unsigned char.
    for (char c : cosmeticStr) id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id + "_classic";
  }
  return {};
}

std::string Cosmetics::GetDefaultCosmeticItemId(CosmeticType type) { return GetDefaultCosmeticItemId(CosmeticTypeName(type)); }

std::string Cosmetics::GetEquippedItemId(std::string_view cosmeticStr) {
  return Settings::Store().GetString(ItemIdKey(cosmeticStr), GetDefaultCosmeticItemId(cosmeticStr));
}

std::string Cosmetics::GetEquippedItemId(CosmeticType type) { return GetEquippedItemId(CosmeticTypeName(type)); }

std::string Cosmetics::GetEquippedResource(CosmeticType type) {
  return Settings::Store().GetString(ResourceKey(CosmeticTypeName(type)), DEFAULT_RESOURCE);
}

}  // namespace hopscape
