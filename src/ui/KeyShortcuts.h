#pragma once
// KeyShortcuts: a screen's keys on a desktop: Enter presses its main button, Escape its way back.
// Each is a button of the screen (or an action), so a key does exactly what the click does.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Button;

class KeyShortcuts final : public Component, public IUpdate {
 public:
  /// Clicked on Enter; none: Enter does nothing here.
  Ref<Button> SubmitButton;
  /// Clicked on Escape (or the platform's back key); none: see OnBack.
  Ref<Button> BackButton;
  /// Run on Escape when there is no back button (the menu opens its settings panel).
  std::function<void()> OnBack;

  void Update() override;
};

}  // namespace hopscape
