/*
 * Turns the safe area, given in screen pixels, into anchors between 0 and 1 on the chosen axes.
 * Awake fits once, and Update compares the safe area and screen size with the remembered ones,
 * fitting again only on a difference.
 */
#include "ui/SafeArea.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

void SafeArea::Update() {
  const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  if (Screen::SafeArea() != _applied || screen != _screen) Apply();
}

void SafeArea::Apply() {
  RectTransform* rect = RectTransform::Of(GetGameObject());
  const Rect safe = Screen::SafeArea();
  // Remembered before the check for a RectTransform, so an object without one warns once per
  // change and not every frame.
  _applied = safe;
  _screen = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  if (!rect) {
    Log::Warning("SafeArea " + Name() + ": needs a UI object");
    return;
  }
  Vector2 min = rect->AnchorMin();
  Vector2 max = rect->AnchorMax();
  if (Horizontal) {
    min.x = safe.x / _screen.x;
    // With a 1000 pixel wide screen, a safe x of 100 and a padding of 30, the left anchor is 0.1 -
    // 0.03 = 0.07. An edge that is not cut stays at 0.
    if (min.x > 0) min.x -= AntiPaddingMin.x / _screen.x;
    max.x = (safe.x + safe.width) / _screen.x;
    if (max.x < 1) max.x += AntiPaddingMax.x / _screen.x;
  }
  if (Vertical) {
    min.y = safe.y / _screen.y;
    if (min.y > 0) min.y -= AntiPaddingMin.y / _screen.y;
    max.y = (safe.y + safe.height) / _screen.y;
    if (max.y < 1) max.y += AntiPaddingMax.y / _screen.y;
  }
  rect->SetAnchors(min, max);
}

float SafeArea::AbsoluteX() const {
  const RectTransform* rect = RectTransform::Of(GetGameObject());
  const RectTransform* parent = rect ? RectTransform::Of(rect->Parent()) : nullptr;
  if (!parent) return 0;
  return rect->AnchorMin().x * parent->Size().x;
}

}  // namespace hopscape
