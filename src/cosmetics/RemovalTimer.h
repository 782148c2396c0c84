#pragma once
// RemovalTimer: the lifetime of a timed accessory, as the accessory and the HUD see it. The timer
// itself (it ticks on the game clock and expires the accessory) lives with the power-ups; an
// accessory only needs to stop it when it comes off for any other reason.

#include "platform/engine/Component.h"

namespace hopscape {

class RemovalTimer : public Component {
 public:
  /// Lifetime, seconds; a gem reward overwrites it with its duration.
  float Delay = 30;

  /// Starts counting Delay seconds down from now.
  virtual void StartCountDown() = 0;
  /// Stops the count-down: the accessory stays until something else takes it off.
  virtual void CancelRemoval() = 0;
  /// Seconds left; +infinity while not counting down.
  virtual float RemainingTime() const = 0;
};

}  // namespace hopscape
