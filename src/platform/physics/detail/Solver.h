#pragma once
// Solver: the tuning of the step's velocity and position passes and of sleeping, and what it
// remembers of a contact for the next step. Units: world units and seconds.

#include <cstdint>

namespace hopscape::physics_detail {

inline constexpr float SLOP = 0.005f;          // penetration left alone, so resting contacts persist
inline constexpr float BAUMGARTE = 0.5f;       // share of the remaining penetration removed per pass
inline constexpr float MAX_CORRECTION = 0.2f;   // most a pass moves a body
inline constexpr int VELOCITY_ITERATIONS = 8;
inline constexpr float SETTLED_IMPULSE = 1e-6f;  // velocity change (units per second) below which a pass settled
inline constexpr int POSITION_ITERATIONS = 3;
inline constexpr float SLEEP_SPEED = 0.05f;
inline constexpr float SLEEP_SPIN = 2.0f;       // degrees per second
inline constexpr float SPIN_RUB = 10.0f;        // per second and unit of friction: spin lost to a surface
inline constexpr float TIME_TO_SLEEP = 0.5f;
inline constexpr float WAKE_MARGIN = 0.05f;     // how near a sleeping body must be to notice a change

// A contact's impulses, kept for the same pair's first guess in the next step.
struct Remembered {
  std::uint64_t Key = 0;
  float NormalImpulse = 0;
  float TangentImpulse = 0;
};

}  // namespace hopscape::physics_detail
