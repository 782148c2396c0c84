#pragma once
// IRoundClock: the round timer as the challenge trackers read it. The timer lives on a floor
// above; it claims this world's slot while it is awake.

namespace hopscape {

class Object;

class IRoundClock {
 public:
  virtual ~IRoundClock() = default;
  /// Seconds since the running round started; -1 when no round runs.
  virtual float CurrentRoundTimeElapsed() const = 0;

  /// The running round's elapsed seconds, read from the clock that claimed the current world's
  /// slot; -1 when none did or no round runs.
  static float Elapsed();
  /// Makes `self` (the engine object that is also `clock`) the current world's round clock.
  static void Claim(Object& self);
  /// Frees the slot when `self` holds it.
  static void Release(Object& self);
};

}  // namespace hopscape
