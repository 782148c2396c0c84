/*
 * Derives one state from the pointer flags and the control's usability, and tints the target
 * graphic to match. The state is not stored: handlers and setters change their field and then call
 * RefreshState, which works it out again.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace hopscape {

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  // Dropped here so that switching the control on again does not show an old press.
  if (!interactable) _pressed = false;
  RefreshState();
}

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The outgoing graphic would otherwise keep the tint of the last state.
  if (Graphic* old = _target.Get(); old && old != graphic) old->SetTint(Color::White());
  _target = graphic;
  RefreshState();
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  RefreshState();
}

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (_pressed) return State::Pressed;
  if (_inside) return State::Highlighted;
  return State::Normal;
}

void Selectable::RefreshState() {
  Graphic* target = _target.Get();
  if (!target) return;
  switch (CurrentState()) {
    case State::Normal: target->SetTint(_colors.Normal); break;
    case State::Highlighted: target->SetTint(_colors.Highlighted); break;
    case State::Pressed: target->SetTint(_colors.Pressed); break;
    case State::Disabled: target->SetTint(_colors.Disabled); break;
  }
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  _pressed = true;
  RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // Cleared even when the control is unusable, since it may have become so during the press.
  _pressed = false;
  RefreshState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  // Recorded even when unusable, so the highlight can appear once the control is usable again.
  _inside = true;
  RefreshState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  _inside = false;
  RefreshState();
}

void Selectable::Awake() {
  // A target set before Awake is kept.
  if (!_target) _target = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
  _pressed = false;
  _inside = false;
  // Set directly, because RefreshState picks the Disabled tint for an inactive component.
  if (Graphic* target = _target.Get()) target->SetTint(_colors.Normal);
}

}  // namespace hopscape
