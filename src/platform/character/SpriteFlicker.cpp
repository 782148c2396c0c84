/*
 * Saves the look of a target's renderers in Begin, switches between that look and the off look in
 * Apply, and puts it back in Restore. Apply and Restore do nothing unless a Begin is in effect, so
 * owners may call Restore at any time, repeatedly.
 */
#include "platform/character/SpriteFlicker.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace hopscape {

void SpriteFlicker::Begin(GameObject& target, const FlickerDef& def, bool mayDeactivate) {
  Restore();
  _def = def;
  std::vector<SpriteRenderer*> renderers;
  target.GetComponentsInChildren<SpriteRenderer>(renderers, true);
  for (SpriteRenderer* r : renderers) _saved.push_back({r, r->Enabled(), r->GetColor()});
  if (renderers.empty() && mayDeactivate && def.Mode == FlickerMode::Visibility) {
    _object = &target;
    _objectWasActive = target.ActiveSelf();
  }
  _active = true;
}

void SpriteFlicker::Apply(double elapsed) {
  if (!_active) return;
  const double period = _def.Period > 0 ? _def.Period : 0.05;
  // Even half-periods are off: with a period of 0.05, 0.03 gives 0 and is off, 0.07 gives 1 and
  // shows the saved look.
  const bool off = static_cast<long long>(std::floor(elapsed / period)) % 2 == 0;
  for (const Saved& s : _saved) {
    SpriteRenderer* r = s.Renderer.Get();
    // A renderer may be gone since Begin; it is skipped.
    if (!r) continue;
    if (_def.Mode == FlickerMode::Visibility)
      r->SetEnabled(off ? false : s.Enabled);
    else
      r->SetColor(off ? _def.FlickerColor : s.Tint);
  }
  if (GameObject* o = _object.Get()) o->SetActive(off ? false : _objectWasActive);
}

void SpriteFlicker::Restore() {
  if (!_active) return;
  _active = false;
  for (const Saved& s : _saved) {
    SpriteRenderer* r = s.Renderer.Get();
    if (!r) continue;
    r->SetEnabled(s.Enabled);
    r->SetColor(s.Tint);
  }
  _saved.clear();
  if (GameObject* o = _object.Get()) o->SetActive(_objectWasActive);
  _object = {};
}

}  // namespace hopscape
