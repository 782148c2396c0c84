/*
 * Works out a graphic's final colour, clipping and pointer hits, and keeps it registered with the
 * UI system while enabled. The answers are computed on each call from the object and the
 * components above it, so no cached state has to be refreshed when a parent changes. A subclass
 * that returns itself from AsLayoutElement also takes part in layout as a size source.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutRoles.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace hopscape {

Color Graphic::DrawColor() const {
  Color c{_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
  c.a *= CanvasGroup::AlphaOf(GetGameObject());
  return c;
}

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

std::optional<Rect> Graphic::ClipRect() const { return RectMask2D::ClipRectFor(GetGameObject()); }

bool Graphic::IsCulled() const {
  const auto clip = ClipRect();
  if (!clip) return false;
  const RectTransform* rect = GetRectTransform();
  // With a mask above but no RectTransform there are no bounds to compare, so the graphic counts
  // as hidden.
  if (!rect) return true;
  const Rect bounds = rect->WorldBounds();
  // Touching edges count as outside: bounds starting at x = 100 are culled by a clip spanning 0 to
  // 100. The size tests catch an empty clip lying inside the bounds, which the edge tests would
  // miss.
  return bounds.x >= clip->x + clip->width || bounds.x + bounds.width <= clip->x || bounds.y >= clip->y + clip->height ||
         bounds.y + bounds.height <= clip->y || clip->width <= 0 || clip->height <= 0;
}

bool Graphic::IsRaycastHit(Vector2 screen) const {
  if (!_raycastTarget || !IsActiveAndEnabled()) return false;
  const RectTransform* rect = GetRectTransform();
  if (!rect || !GetCanvas()) return false;
  if (!rect->ContainsScreenPoint(screen)) return false;
  if (const auto clip = ClipRect(); clip && !clip->Contains(screen)) return false;
  return CanvasGroup::BlocksRaycastsAt(GetGameObject());
}

void Graphic::OnEnable() {
  UISystem::Current().Graphics().Add(*this, _slot);
  if (ILayoutElement* element = AsLayoutElement()) LayoutRoles::Join(*this, element, nullptr, nullptr, nullptr);
  SetLayoutDirty();
}

void Graphic::OnDisable() {
  // Find may return null, and then there is no list to leave.
  if (auto* system = UISystem::Find()) system->Graphics().Remove(_slot);
  if (ILayoutElement* element = AsLayoutElement()) LayoutRoles::Leave(*this, element, nullptr, nullptr, nullptr);
  SetLayoutDirty();
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace hopscape
