#pragma once
// Toggle: a control with an on/off state that a click flips; its check graphic shows while on.

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace hopscape {

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  /// The state; false for a new toggle.
  bool IsOn() const { return _isOn; }
  /// Sets the state; listeners hear it when it changed.
  void SetIsOn(bool on);
  /// Sets the state and the look without telling the listeners (restoring a saved setting).
  void SetIsOnWithoutNotify(bool on);
  /// The graphic enabled exactly while the toggle is on (a check mark), or null.
  Graphic* CheckGraphic() const { return _check.Get(); }
  void SetCheckGraphic(Graphic* graphic);
  /// Heard with the new state after every change made by a click or SetIsOn.
  UIEvent<bool>& OnValueChanged() { return _onValueChanged; }

  void OnPointerClick(const PointerEventData& event) override;

 private:
  void ShowCheck();

  Ref<Graphic> _check;
  UIEvent<bool> _onValueChanged;
  bool _isOn = false;
};

}  // namespace hopscape
