#pragma once
// RectMask2D: clips everything below it (and its own graphic) to its rectangle: the renderer
// cuts graphics to the clip rectangle and skips those entirely outside, and the pointer hits
// nothing outside it. Used for scroll views and marquee strips.

#include <optional>

#include "platform/engine/Component.h"
#include "platform/render/Rect.h"

namespace hopscape {

class GameObject;

class RectMask2D final : public Component {
 public:
  /// The mask's rectangle on the screen (bounds of its corners), pixels from the bottom-left.
  Rect ScreenRect() const;

  /// The intersection of the enabled masks on `object` and above it; none when there is no mask.
  static std::optional<Rect> ClipRectFor(const GameObject& object);
};

}  // namespace hopscape
