#pragma once
// What stomps and kills tell the rest of the game through the event bus.

#include "core/EnemyType.h"
#include "core/Events.h"

namespace hopscape {

/// A creep was stomped (after the streak counted it).
struct EnemyStompedEvent : ITinloomEvent {
  hopscape::EnemyType EnemyType = EnemyType::None;
};

/// A stomp continued a streak.
struct StreakStompEvent : ITinloomEvent {
  /// The kind every creep of the streak shared, or None once the kinds mixed.
  EnemyType StreakEnemyType = EnemyType::None;
  /// Stomps in the streak so far, at least 2.
  int StreakSize = 0;
};

/// A hit brought a creep's health to zero.
struct EnemyKilledEvent : ITinloomEvent {
  hopscape::EnemyType EnemyType = EnemyType::None;
};

/// A creep's hat took a hit for it.
struct HatKnockedEvent : ITinloomEvent {
  hopscape::EnemyType EnemyType = EnemyType::None;
};

}  // namespace hopscape
