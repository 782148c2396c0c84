#pragma once
// CreditsDialog: who made the game and with what; opened from the pause menu.

#include "ui/AsyncDialog.h"

namespace hopscape {

class CreditsDialog : public AsyncDialog {
 public:
  /// Bound to the close button: answers true and closes.
  void Button_Close() { Close(true); }
};

}  // namespace hopscape
