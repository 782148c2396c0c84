#pragma once

#include "platform/engine/Component.h"

namespace hopscape {

class Template;

/// Opens a dialog from a button (the credits entry of a menu).
class DialogTrigger : public Component {
 public:
  /// The template of the dialog opened.
  const Template* DialogResource = nullptr;

  /// Bound to a button: shows DialogResource over the current scene (an error is logged when
  /// there is none).
  void TriggerDialog();
};

}  // namespace hopscape
