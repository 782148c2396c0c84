/*
 * Works out clip rectangles by walking from an object up through its parents and intersecting the
 * screen bounds of the active masks on the way.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

Rect RectMask2D::ScreenRect() const {
  const RectTransform* rect = RectTransform::Of(GetGameObject());
  return rect ? rect->WorldBounds() : Rect{};
}

std::optional<Rect> RectMask2D::ClipRectFor(const GameObject& object) {
  std::optional<Rect> clip;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const auto* mask = t->GetGameObject().GetComponent<RectMask2D>();
    if (!mask || !mask->IsActiveAndEnabled()) continue;
    const Rect r = mask->ScreenRect();
    if (!clip) {
      clip = r;
      continue;
    }
    const Vector2 lo{std::max(clip->x, r.x), std::max(clip->y, r.y)};
    // Clamping to lo keeps disjoint masks at zero size instead of negative: spans 0 to 100 and 150
    // to 200 give 150 to 150, an empty clip, which differs from having no clip at all.
    const Vector2 hi{std::max(lo.x, std::min(clip->x + clip->width, r.x + r.width)),
                     std::max(lo.y, std::min(clip->y + clip->height, r.y + r.height))};
    clip = Rect::MinMax(lo, hi);
  }
  return clip;
}

}  // namespace hopscape
