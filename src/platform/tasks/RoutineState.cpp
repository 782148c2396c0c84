#include "platform/tasks/RoutineState.h"

namespace hopscape {

void RoutineState::Cancel() {
  if (_cancelled) return;
  _cancelled = true;
  if (_frame && !_running) DestroyFrame();
}

void RoutineState::DestroyFrame() {
  // The promise's destructor detaches the frame and cancels the routine's task.
  auto frame = std::exchange(_frame, {});
  frame.destroy();
}

void Resume(Continuation& continuation) {
  if (!continuation.Handle || continuation.Skipped()) return;
  if (!continuation.Routine) {
    continuation.Handle.resume();
    return;
  }
  // Keep the state alive past the resumption: the routine may finish inside it.
  RoutineRef routine = continuation.Routine;
  routine->SetRunning(true);
  continuation.Handle.resume();
  routine->FinishRun();
}

void Abandon(Continuation& continuation) {
  if (!continuation.Handle || continuation.Skipped()) return;
  if (continuation.Routine) {
    continuation.Routine->Cancel();
  } else {
    continuation.Handle.destroy();
  }
}

}  // namespace hopscape
