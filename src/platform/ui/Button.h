#pragma once
// Button: a control that reports a click (a press and release on it) to its listeners.

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace hopscape {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  /// Heard on every click while the button is usable; screens bind their handlers here.
  UIEvent<>& OnClick() { return _onClick; }
  /// Clicks the button as the pointer would (the autopilot presses buttons with it); nothing
  /// happens when it is not usable.
  void Click();

  void OnPointerClick(const PointerEventData& event) override;

 private:
  UIEvent<> _onClick;
};

}  // namespace hopscape
