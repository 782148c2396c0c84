#pragma once
// Knockable: a child of the camera rig that jolts away and springs back when the goat stomps,
// jumps or turns at a wall. Each knock is two local-position tweens on game time (out linearly,
// back with an ease-in), so knocks stop with the game when it is paused. Knocks come many times a
// second in a streak; the tween engine reuses its storage, so a knock allocates nothing once the
// engine has warmed up.

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"

namespace hopscape {

class Knockable final : public Component {
 public:
  /// While false, Knock does nothing (the camera's jostling switch sets it).
  bool Active = true;

  /// Moves the object's local position to `offset` (world units) over `knockDuration` seconds of
  /// game time, linearly, then back to the origin over `recoverDuration` seconds with an ease-in.
  /// A knock replaces one still running: it sets off from wherever the object is.
  void Knock(const Vector3& offset, float knockDuration, float recoverDuration);

 private:
  void Recover(float recoverDuration);
};

}  // namespace hopscape
