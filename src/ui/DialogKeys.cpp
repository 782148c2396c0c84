/*
 * Routes the confirm and back keys to one dialog through a list shared by all instances. Enabling
 * appends a dialog, disabling removes it, and Update acts only for the last live entry. A confirm
 * click takes two steps, key down and key up, linked by _pressing.
 */
#include "ui/DialogKeys.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "ui/PressButton.h"

namespace hopscape {

namespace {

// The open dialogs that take keys, oldest first.
std::vector<Ref<DialogKeys>>& Open() {
  static std::vector<Ref<DialogKeys>> open;
  return open;
}

bool Usable(const Button* button) { return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable(); }

}  // namespace

void DialogKeys::OnEnable() { Open().push_back(Ref<DialogKeys>(this)); }

void DialogKeys::OnDisable() {
  // Also drops entries whose dialog no longer exists.
  std::erase_if(Open(), [this](const Ref<DialogKeys>& d) { return !d || d.Get() == this; });
  // A dialog disabled in mid-press would otherwise leave its button looking pressed.
  if (_pressing)
    if (PressButton* look = Main ? Main->GetComponent<PressButton>() : nullptr) look->Release();
  _pressing = false;
}

bool DialogKeys::OnTop() const {
  for (auto it = Open().rbegin(); it != Open().rend(); ++it)
    if (const DialogKeys* d = it->Get()) return d == this;
  return false;
}

void DialogKeys::Update() {
  if (!OnTop()) {
    // Losing the top place cancels the press, so the key coming up later clicks nothing here.
    _pressing = false;
    return;
  }
  const Input& input = Input::Current();
  Button* main = Main.Get();
  PressButton* look = main != nullptr ? main->GetComponent<PressButton>() : nullptr;
  // Only a press that began on this dialog counts; a key already held when it opened does not
  // click on release.
  if (input.Submit().JustPressed() && Usable(main)) {
    _pressing = true;
    if (look != nullptr) look->Press();
  } else if (_pressing && !input.Submit().IsDown()) {
    _pressing = false;
    if (look != nullptr) look->Release();
    // Last: the click may close the dialog.
    if (Usable(main)) main->Click();
    return;
  }
  if (input.Back().JustPressed())
    if (Button* back = Back.Get(); Usable(back)) back->Click();
}

}  // namespace hopscape
