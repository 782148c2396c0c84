#pragma once
// BackendAwait: a backend call as an awaitable task of its outcome (the answer or the error), for
// the game's routines. The task completes on a later turn of the main thread; it is cancelled when
// the client drops the call unanswered (it was destroyed).

#include <utility>

#include "core/TCS.h"
#include "platform/backend/BackendWire.h"
#include "platform/tasks/Task.h"

namespace hopscape {

/// `start(onResult, onError)` makes the call.
template <class T, class Start>
Task<BackendOutcome<T>> AwaitBackend(Start start) {
  auto source = TCS::Create<BackendOutcome<T>>();
  Task<BackendOutcome<T>> task = source.GetTask();
  start([source](const T& result) mutable { source.TrySetResult(BackendOutcome<T>(result)); },
        [source](const BackendError& error) mutable { source.TrySetResult(BackendOutcome<T>(error)); });
  return task;
}

}  // namespace hopscape
