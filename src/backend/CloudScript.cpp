/*
 * Sets the shared options on a script request, overwriting what the caller put there, and passes
 * it to the backend client with two callable callbacks.
 */
#include "backend/CloudScript.h"

namespace hopscape {

void CloudScript::Execute(ExecuteScriptRequest request, BackendResultCallback<ExecuteScriptResult> onResult,
                          BackendErrorCallback onError) {
  request.RecordInEventStream = true;
  request.RevisionSelection = "Live";
  if (!onResult) onResult = [](const ExecuteScriptResult&) {};
  if (!onError) onError = [](const BackendError&) {};
  Backend::Client().ExecuteScript(request, std::move(onResult), std::move(onError));
}

}  // namespace hopscape
