#include "ui/KeyShortcuts.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace hopscape {

namespace {
// A button behind a switched-off screen (a hidden panel, a dialog over it) is not pressed by keys.
bool Usable(const Button* button) {
  return button != nullptr && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable();
}
}  // namespace

void KeyShortcuts::Update() {
  const Input& input = Input::Current();
  if (input.Submit().JustPressed() && Usable(SubmitButton.Get())) SubmitButton->Click();
  if (input.Back().JustPressed()) {
    if (Usable(BackButton.Get()))
      BackButton->Click();
    else if (!BackButton && OnBack)
      OnBack();
  }
}

}  // namespace hopscape
