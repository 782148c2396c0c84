#pragma once
// PowerUpType: the kinds of power-up a gem reward can give. They travel as strings (an
// accessory's AnalyticsId, PowerUpTriggeredEvent), so each has its one spelling here.

#include <optional>
#include <string_view>

namespace hopscape {

enum class PowerUpType : int {
  None = -1,
  Armor1x = 0,
  Armor2x = 1,
  Damage2x = 2,
  Damage3x = 3,
  ScreenWipe = 4,
};

/// The kind's name as accessories and events carry it ("None" for None).
constexpr std::string_view PowerUpTypeName(PowerUpType type) {
  switch (type) {
    case PowerUpType::Armor1x: return "Armor1x";
    case PowerUpType::Armor2x: return "Armor2x";
    case PowerUpType::Damage2x: return "Damage2x";
    case PowerUpType::Damage3x: return "Damage3x";
    case PowerUpType::ScreenWipe: return "ScreenWipe";
    case PowerUpType::None: break;
  }
  return "None";
}

/// The kind named `name` exactly; none for any other text.
constexpr std::optional<PowerUpType> ParsePowerUpType(std::string_view name) {
  for (PowerUpType type : {PowerUpType::Armor1x, PowerUpType::Armor2x, PowerUpType::Damage2x, PowerUpType::Damage3x,
                           PowerUpType::ScreenWipe, PowerUpType::None})
    if (PowerUpTypeName(type) == name) return type;
  return std::nullopt;
}

}  // namespace hopscape
