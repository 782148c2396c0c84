#pragma once
// The attachment points an accessory can be worn at.

namespace hopscape {

/// Where on a character an accessory sits.
enum class AccessorySlotType : int { Hat = 0, Shades = 1, Cape = 2, Trail = 3 };

}  // namespace hopscape
