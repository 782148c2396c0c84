/*
 * Compares the element's and the parent's rectangles every frame and sets a uniform scale whenever
 * either differs from the remembered one. The first frame that finds both unchanged completes the
 * settled task. Start does the optional layout refresh and picks the default parent before its
 * first fit, since the fit depends on both.
 */
#include "ui/ScaleToFit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/LayoutGroupRefresher.h"

namespace hopscape {

namespace {
// Below this an element counts as having no size yet (it is still being laid out).
constexpr float NO_SIZE = 1e-4f;
}  // namespace

void ScaleToFit::Start() {
  if (RefreshUIVertical) LayoutGroupRefresher::RefreshVertical(GetGameObject());
  if (RefreshUIHorizontal) LayoutGroupRefresher::RefreshHorizontal(GetGameObject());
  if (!Parent)
    if (Transform* parent = GetTransform().Parent()) Parent = &parent->GetGameObject();
  Fit();
}

void ScaleToFit::Fit() {
  RectTransform* element = Element();
  RectTransform* parent = ParentRect();
  if (!element || !parent) {
    Log::Warning("ScaleToFit " + Name() + ": needs a UI element and a UI parent");
    return;
  }
  const Vector2 own = element->Size();
  // Leaves the present scale alone and avoids dividing by a size near zero.
  if (std::abs(own.x) < NO_SIZE || std::abs(own.y) < NO_SIZE) return;
  // A parent 300 wide and an element 200 wide give 1.5; a MaxScale of 1.2 then brings it down to
  // 1.2. The upper limit is applied last, so it wins if MinScale is the larger.
  float scale = FitMode == Mode::Width ? parent->Size().x / own.x : parent->Size().y / own.y;
  scale = std::max(scale, MinScale);
  if (MaxScale != 0) scale = std::min(scale, MaxScale);
  element->SetLocalScale({scale, scale, 1});
}

void ScaleToFit::Update() {
  RectTransform* element = Element();
  RectTransform* parent = ParentRect();
  if (!element || !parent) return;
  const Rect elementRect = element->GetRect();
  const Rect parentRect = parent->GetRect();
  // The first update has nothing remembered and always fits, so settling takes at least two
  // updates.
  if (_remembered && elementRect == _lastElement && parentRect == _lastParent) {
    if (!_settled.IsCompleted()) _settled.TrySetResult(true);
    return;
  }
  Fit();
  _lastElement = elementRect;
  _lastParent = parentRect;
  _remembered = true;
}

RectTransform* ScaleToFit::Element() const { return RectTransform::Of(GetGameObject()); }

RectTransform* ScaleToFit::ParentRect() const {
  GameObject* parent = Parent.Get();
  return parent ? RectTransform::Of(*parent) : nullptr;
}

}  // namespace hopscape
