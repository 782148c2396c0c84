#pragma once
// The goat's and the creeps' hit boxes are laid out for facing right; facing left they sit
// mirrored about the character's centre.

#include "platform/engine/Vector.h"
#include "platform/physics/BoxCollider2D.h"

namespace hopscape {

/// Puts `box` (if any) at `offsetFacingRight` mirrored in x for the facing.
inline void PlaceHitBox(BoxCollider2D* box, Vector2 offsetFacingRight, bool facingRight) {
  if (box != nullptr) box->SetOffset({facingRight ? offsetFacingRight.x : -offsetFacingRight.x, offsetFacingRight.y});
}

}  // namespace hopscape
