#pragma once
// CloudScript: every server-script run of the game goes through here, with the same options
// (recorded in the backend's event stream, the live revision).

#include "platform/backend/IBackendClient.h"

namespace hopscape {

class CloudScript {
 public:
  /// Runs `request` (its function name and argument set by the caller). An absent callback is
  /// replaced by one that does nothing. A script's own failure arrives in `onResult` (its Error);
  /// transport and backend failures in `onError` with the backend's report.
  static void Execute(ExecuteScriptRequest request, BackendResultCallback<ExecuteScriptResult> onResult = nullptr,
                      BackendErrorCallback onError = nullptr);
};

}  // namespace hopscape
