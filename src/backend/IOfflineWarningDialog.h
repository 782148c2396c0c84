#pragma once
// IOfflineWarningDialog: what the cloud rounds need of the warning shown when a round has to be
// played offline. The dialog component on the round manager's offline-dialog template implements
// it; the cloud round manager finds it on the new copy of the template.

#include <string_view>

#include "platform/tasks/Task.h"

namespace hopscape {

class IOfflineWarningDialog {
 public:
  virtual ~IOfflineWarningDialog() = default;
  /// Shows `code`, the friendly error code naming the causes, in the dialog's text. Called right
  /// after the dialog was created.
  virtual void SetError(std::string_view code) = 0;
  /// Completes with true when the player closes the dialog, false when it goes unclosed (its
  /// scene was unloaded).
  virtual Task<bool> GetTask() const = 0;
};

}  // namespace hopscape
