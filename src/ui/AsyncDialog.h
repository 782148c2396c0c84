#pragma once
// AsyncDialog: the base of dialogs their opener waits for (credits, tutorial, game over, high
// score). It sits on the dialog's root object; closing answers the wait and destroys the dialog,
// and a dialog destroyed from outside answers false.

#include "platform/engine/Component.h"
#include "ui/DialogCompletion.h"
#include "ui/IAsyncDialog.h"

namespace hopscape {

class AsyncDialog : public Component, public IAsyncDialog {
 public:
  Task<bool> CompletionTask() const override { return _taskInfo.GetTask(); }
  /// Answers `result` (unless an answer was given already) and destroys the dialog's object at
  /// the end of the frame.
  void Close(bool result);

 protected:
  AsyncDialog() = default;
  /// Subclasses that override it call it.
  void OnDestroy() override { _taskInfo.Abandon(); }

 private:
  DialogCompletion<bool> _taskInfo{false};
};

}  // namespace hopscape
