#pragma once
// The power-up events: a reward asks for a power-up by name, and the power-up manager reports
// every power-up that starts and every time the goat puts the "Armor1x" shades on.

#include <string>

#include "core/Events.h"

namespace hopscape {

/// A gem reward names a power-up ("Bison" calls the stampede).
struct PowerUpTriggerRequestEvent : ITinloomEvent {
  std::string PowerupName;
};

/// A power-up started: a power-up accessory was put on, or the bison came ("ScreenWipe").
struct PowerUpTriggeredEvent : ITinloomEvent {
  /// The power-up's analytics id (PowerUpTypeName).
  std::string PowerUpType;
};

/// The goat put on an accessory whose analytics id is "Armor1x".
struct RockShadesEvent : ITinloomEvent {};

}  // namespace hopscape
