/*
 * Flips an on/off flag on click and mirrors it in the check graphic's enabled state.
 */
#include "platform/ui/Toggle.h"

namespace hopscape {

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  // Flag and graphic change first, so listeners already see the new state.
  SetIsOnWithoutNotify(on);
  _onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  _check = graphic;
  ShowCheck();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::ShowCheck() {
  if (Graphic* check = _check.Get()) check->SetEnabled(_isOn);
}

}  // namespace hopscape
