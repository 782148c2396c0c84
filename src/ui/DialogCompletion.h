#pragma once
// DialogCompletion: the answer of an open dialog, as a task its caller awaits. The first answer
// counts and later ones change nothing, so a second button pressed in the same frame, or a close
// that follows an answer, is harmless. A dialog that goes away without answering (its scene
// unloaded, its object destroyed) gives its fallback, so no caller waits for ever.

#include "core/TCS.h"
#include "platform/tasks/Task.h"

namespace hopscape {

template <class T>
class DialogCompletion {
 public:
  /// `fallback` is the answer of a dialog that goes away unanswered.
  explicit DialogCompletion(T fallback) : _fallback(fallback) {}
  /// Answers with the fallback if nothing answered yet (a dialog that never woke, too).
  ~DialogCompletion() { Abandon(); }
  DialogCompletion(const DialogCompletion&) = delete;
  DialogCompletion& operator=(const DialogCompletion&) = delete;

  /// The task of the answer; its waiters resume on a later turn of the main thread.
  Task<T> GetTask() const { return _source.GetTask(); }
  bool IsCompleted() const { return _source.IsCompleted(); }
  /// Answers with `value`; false (and nothing changes) when an answer was given already.
  bool Complete(T value) { return _source.TrySetResult(value); }
  /// Answers with the fallback unless an answer was given already. Dialogs call it when they
  /// are destroyed.
  void Abandon() { _source.TrySetResult(_fallback); }

 private:
  TaskCompletionSource<T> _source = TCS::Create<T>();
  T _fallback;
};

}  // namespace hopscape
