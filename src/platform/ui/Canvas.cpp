/*
 * Fits a root canvas to the screen by sizing its rectangle in reference pixels and scaling it up
 * to real ones. Enabling registers the canvas with the UISystem and applies the current screen;
 * the resolution and match setters apply it again only while the canvas is enabled, so changes
 * made while disabled take effect at the next enable.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace hopscape {

void Canvas::SetReferenceResolution(Vector2 resolution) {
  // Written as a negated test so that NaN is refused too.
  if (!(resolution.x > 0 && resolution.y > 0)) {
    Log::Warning("Canvas " + Name() + ": the reference resolution must be above 0");
    return;
  }
  _reference = resolution;
  if (IsActiveAndEnabled()) Apply(Screen::Facts());
}

void Canvas::SetMatchWidthOrHeight(float match) {
  _match = std::clamp(match, 0.0f, 1.0f);
  if (IsActiveAndEnabled()) Apply(Screen::Facts());
}

bool Canvas::IsRootCanvas() const {
  const Transform* parent = GetTransform().Parent();
  return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>();
}

const Canvas& Canvas::RootCanvas() const {
  const Canvas* root = this;
  // The walk goes on to the top, so the last canvas found, the outermost, wins.
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (const auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
  return *root;
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
  // Blending in log space makes a half match the geometric mean: halving one ratio and
  // doubling the other cancels out.
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // For a 3840 x 1080 screen and a 1920 x 1080 reference the logs are 1 and 0; a match of 0.5
  // gives 2^0.5, about 1.41.
  return std::exp2(std::lerp(logWidth, logHeight, std::clamp(match, 0.0f, 1.0f)));
}

void Canvas::ForceUpdateCanvases() { UISystem::Current().SyncScreen(true); }

void Canvas::Apply(const ScreenFacts& screen) {
  if (!IsRootCanvas()) return;
  RectTransform* rect = RectTransform::Of(GetGameObject());
  if (!rect) {
    if (!_warned) Log::Error("Canvas " + Name() + " needs a UI object (CreateUIObject)");
    _warned = true;
    return;
  }
  const Vector2 size{static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
  _scale = ScaleFor(size, _reference, _match);
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0.5f, 0.5f});
  // At 3200 x 1440 with the default settings the scale is 1.333, so the layout gets 2400 x 1080
  // units.
  rect->SetSizeDelta(size / _scale);
  // With a centred pivot, half the screen size puts the bottom-left corner at the origin.
  rect->SetAnchoredPosition(size * 0.5f);
  rect->SetLocalRotation(Quaternion::Identity());
  rect->SetLocalScale({_scale, _scale, 1});
}

void Canvas::OnEnable() {
  UISystem::Current().Canvases().Add(*this, _slot);
  Apply(Screen::Facts());
}

void Canvas::OnDisable() {
  if (auto* system = UISystem::Find()) system->Canvases().Remove(_slot);
}

}  // namespace hopscape
