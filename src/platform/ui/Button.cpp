/*
 * Passes pointer and scripted clicks through one check for usability.
 */
#include "platform/ui/Button.h"

namespace hopscape {

void Button::Click() {
  if (IsInteractable()) _onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace hopscape
