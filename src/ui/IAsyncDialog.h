#pragma once

#include "platform/tasks/Task.h"

namespace hopscape {

/// A dialog its opener can wait for.
class IAsyncDialog {
 public:
  virtual ~IAsyncDialog() = default;
  /// Completes when the dialog closes: with the dialog's answer (true for a plain close), or
  /// false when it was destroyed from outside (a scene change) before it answered.
  virtual Task<bool> CompletionTask() const = 0;
};

}  // namespace hopscape
