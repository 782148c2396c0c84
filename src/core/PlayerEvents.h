#pragma once
// What the goat tells the rest of the game through the event bus.

#include "core/Events.h"

namespace hopscape {

class Transform;

/// The round's death handling began (before the round manager's own steps).
struct PlayerDeathEvent : ITinloomEvent {};

/// A jump began.
struct PlayerJumpEvent : ITinloomEvent {
  hopscape::Transform* Transform = nullptr;
  /// Whether the goat stood on the ground when the jump began.
  bool IsGrounded = false;
};

/// The goat touched the ground on this frame.
struct PlayerLandEvent : ITinloomEvent {
  hopscape::Transform* Transform = nullptr;
};

/// A hit took the goat's shades off.
struct LostShadesEvent : ITinloomEvent {};

}  // namespace hopscape
