#pragma once
// TutorialDialog: how to play, shown once before the very first round; the round starts when it
// is closed.

#include "ui/AsyncDialog.h"

namespace hopscape {

class TutorialDialog : public AsyncDialog {
 public:
  /// Bound to its button: reports the tutorial as done, answers true and closes.
  void Button_Okay();

 protected:
  /// Reports the tutorial as shown and settles its layout.
  void Start() override;
};

}  // namespace hopscape
