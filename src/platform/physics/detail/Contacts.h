#pragma once
// Contacts: what contact generation finds each step between an awake dynamic body's solid
// colliders and whatever solid they press into, ready for the solver.

#include <cstdint>

#include "platform/engine/Vector.h"

namespace hopscape::physics_detail {

/// Slower impacts never bounce (units per second): resting bodies stay put.
inline constexpr float RESTITUTION_THRESHOLD = 1.0f;
/// How deep a body may already be in a one-way top and still land on it (world units).
inline constexpr float ONE_WAY_TOLERANCE = 0.05f;

struct Contact {
  int A = -1;  // solver body of the dynamic body
  int B = -1;  // solver body of the other dynamic body, or -1 for something that does not give
  Vector2 OtherVelocity;  // of an immovable other (a kinematic body's move)
  Vector2 Normal;         // from B towards A
  float Depth = 0;
  float Friction = 0;
  float Mass = 0;
  float Bounce = 0;  // normal speed to leave with
  float NormalImpulse = 0;
  float TangentImpulse = 0;
  std::uint64_t Key = 0;  // orders of the two colliders: the same pair in the next step
};

// What the solver touches, packed tight: the bodies in this step's contacts.
struct SolverBody {
  Vector2 Velocity;
  Vector2 Correction;
  float InverseMass = 0;
  int Body = -1;
};

}  // namespace hopscape::physics_detail
