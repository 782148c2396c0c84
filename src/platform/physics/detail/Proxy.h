#pragma once
// Proxy: the physics world's record of one collider: its world shape as last read, its place in
// the broadphase and in the registration order, and what the trigger pass last saw of it.

#include <cstdint>

#include "platform/engine/Vector.h"
#include "platform/physics/detail/Shape2D.h"

namespace hopscape {
class Collider2D;
class GameObject;
}  // namespace hopscape

namespace hopscape::physics_detail {

struct Proxy {
  Collider2D* Collider = nullptr;  // null: a free slot
  GameObject* Object = nullptr;
  WorldShape Shape;
  std::uint32_t Order = 0;
  int Layer = 0;
  int Body = -1;
  bool Trigger = false;
  bool OneWay = false;
  bool InWorld = false;
  bool HasFramePosition = false;
  bool Dirty = false;  // changed since the last trigger pass (and listed in the world's dirty list)
  Aabb PassBox;        // where the last trigger pass saw it
  float Friction = 0;
  float Bounciness = 0;
  Vector2 FramePosition;
  Vector2 FrameDelta;
  int NextOnObject = -1;     // the next proxy on the same object, in the order they came
  std::uint64_t ReadAt = 0;  // the transforms' change clock when its shape was last read
};

}  // namespace hopscape::physics_detail
