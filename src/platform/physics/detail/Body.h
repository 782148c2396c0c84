#pragma once
// Body: the physics world's record of one Rigidbody2D while it is registered: the state the step
// integrates, what it last wrote to the transform, and the proxies of its colliders.

#include <cstdint>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"
#include "platform/physics/Rigidbody2D.h"

namespace hopscape {
class GameObject;
}  // namespace hopscape

namespace hopscape::physics_detail {

struct Body {
  Rigidbody2D* Component = nullptr;  // null: a free slot
  GameObject* Object = nullptr;
  BodyType Type = BodyType::Dynamic;
  bool Simulated = true;
  bool CanSleep = true;
  bool FreezeRotation = false;
  bool Awake = true;
  bool HasMoveTarget = false;
  bool Moved = false;  // this step, so the transform is written back
  Vector2 Position;
  Vector2 Scale{1, 1};  // lossy scale of its object, for its colliders
  float Angle = 0;      // degrees
  Vector2 Velocity;
  float AngularVelocity = 0;  // degrees per second
  float Mass = 1;
  float InverseMass = 1;
  float GravityScale = 1;
  float LinearDamping = 0;
  float AngularDamping = 0;
  Vector2 Force;
  float Torque = 0;
  float SleepTime = 0;
  Vector2 MoveTarget;
  Vector2 StepDelta;        // how far the step's integration moved it
  Vector2 StepVelocity;     // kinematic: the velocity of this step's move
  Vector2 WrittenPosition;  // what the transform read after the last write
  Quaternion WrittenRotation;
  float WrittenAngle = 0;
  std::vector<std::uint32_t> Proxies;
};

}  // namespace hopscape::physics_detail
