#pragma once
// The six kinds of cosmetic item. Their names are also the item classes of catalog items and
// part of the settings keys of what is equipped.

#include <cstdint>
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

}  // namespace hopscape
