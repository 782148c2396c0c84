#pragma once
// DialogKeys: a dialog worked from the keyboard or a controller. The confirm key (space, enter,
// a controller's A) presses the dialog's main button, shown pressed while the key is down and
// clicked when it comes up, as a pointer would; the back key (escape, B) clicks its back or
// cancel button. Only the dialog opened last hears the keys; a button that is hidden or not
// usable ignores them.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Button;

class DialogKeys final : public Component, public IUpdate {
 public:
  /// The button the confirm key presses; none: the key does nothing here.
  Ref<Button> Main;
  /// The button the back key clicks; none: the key does nothing here.
  Ref<Button> Back;

  /// Whether this dialog is the one the keys go to (the last one opened that is still open).
  bool OnTop() const;

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _pressing = false;  // the confirm key went down on this dialog
};

}  // namespace hopscape
