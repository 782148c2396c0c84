#pragma once
// OfflineWarningDialog: tells the player that this round is played offline (the backend could not
// be reached), with the error code when there is one. The cloud round manager opens it and waits
// for Task().

#include <string_view>

#include "backend/IOfflineWarningDialog.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/DialogCompletion.h"

namespace hopscape {

class DynamicText;

class OfflineWarningDialog : public Component, public IOfflineWarningDialog {
 public:
  /// The error code line, hidden until SetError; its template holds {code}.
  Ref<DynamicText> ErrorCode;

  /// Shows the error code line with `code` in it; an empty code leaves the line hidden.
  void SetError(std::string_view code) override;
  /// Bound to its button: answers true and destroys the dialog.
  void Exit();
  /// Completes when the dialog closes: true from Exit(), false when it was destroyed from outside.
  hopscape::Task<bool> Task() const { return _exitTaskInfo.GetTask(); }
  hopscape::Task<bool> GetTask() const override { return Task(); }

 protected:
  void OnDestroy() override { _exitTaskInfo.Abandon(); }

 private:
  DialogCompletion<bool> _exitTaskInfo{false};
};

}  // namespace hopscape
