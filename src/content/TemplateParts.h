#pragma once
// Small pieces the game's templates share: a sound on a child object, a trigger hit box on a
// child object, a slot for an accessory.

#include <string>
#include <string_view>

#include "content/Tuning.h"
#include "cosmetics/AccessorySlotType.h"

namespace hopscape {
class AccessorySlot;
class AudioSource;
class BoxCollider2D;
class GameObject;
}  // namespace hopscape

namespace hopscape::content {

/// A child "<name>" with an audio source playing the sound at `soundPath` through the mixer's
/// effects group. Without the sound the source stays silent (the loader has warned).
AudioSource& AddSound(GameObject& parent, const std::string& name, std::string_view soundPath);

/// A child "<name>" on `layer` with a trigger box sized and placed by `box`.
BoxCollider2D& AddHitBox(GameObject& parent, const std::string& name, int layer, const BoxTuning& box);

/// A child "<name>" holding an accessory slot of `type`, at `localPosition`.
AccessorySlot& AddSlot(GameObject& parent, const std::string& name, AccessorySlotType type, Vector2 localPosition);

}  // namespace hopscape::content
