#pragma once
// Looks: the art of the actors and the stage, read from assets/Sprites/ once per process and
// shared: sprites placed on their objects (feet on the ground, centred pickups) and the animator
// controllers of the goat and the creeps. A missing file leaves its renderer empty (the loader
// has warned), never stops the game.

#include <memory>
#include <string_view>

#include "platform/engine/Vector.h"
#include "platform/render/Sprite.h"

namespace hopscape {
class AnimatorController;
}

namespace hopscape::content {

/// The sprite at `path` (under the resources root, without ".svg") with its pivot moved to
/// `pivot` (fractions of its area from the bottom-left); a stand-in, with a warning, when it
/// cannot be read.
SpriteHandle LoadLook(std::string_view path, Vector2 pivot = {0.5f, 0.5f});

/// The pivot that puts a sprite's bottom edge `feetBelowCentre` world units below its object's
/// position, for a sprite `spriteHeight` world units tall.
constexpr Vector2 FeetPivot(float feetBelowCentre, float spriteHeight) { return {0.5f, feetBelowCentre / spriteHeight}; }

/// Run, Jump, Fall and Land, driven by the character's "Grounded", "Airborne" and "ySpeed".
std::shared_ptr<const AnimatorController> GoatAnimation(float feetBelowCentre);
/// A creep's looping walk (or flight) from the frames in `sheet` ("Sprites/Creeps/Pea").
std::shared_ptr<const AnimatorController> CreepAnimation(std::string_view sheet, float framesPerSecond,
                                                         float feetBelowCentre);

}  // namespace hopscape::content
