#pragma once
// A progress bar for screens: a dark track with a bright fill growing from the left (the XP bar,
// the challenge rows).

#include <string>

#include "platform/engine/Color.h"

namespace hopscape {
class GameObject;
class SimpleProgressBar;
}  // namespace hopscape

namespace hopscape::content {

namespace BarLook {
inline constexpr Color TRACK{0.05f, 0.06f, 0.11f, 1};
inline constexpr Color XP_FILL{0.47f, 0.86f, 1.0f, 1};
inline constexpr Color CHALLENGE_FILL{1.0f, 0.80f, 0.36f, 1};
}  // namespace BarLook

/// A bar of `width` x `height` reference pixels under `parent` (laid out by its parent's layout
/// group), empty at first.
SimpleProgressBar& AddProgressBar(GameObject& parent, std::string name, float width, float height, const Color& fill,
                                  const Color& track = BarLook::TRACK);

}  // namespace hopscape::content
