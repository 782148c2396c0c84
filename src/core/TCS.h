#pragma once
// TCS: the one factory of completion sources in the game. Every source it makes resumes its
// waiters on a later turn of the main thread, never inside the call that completes it.

#include "platform/tasks/TaskCompletionSource.h"

namespace hopscape {

class TCS {
 public:
  /// A new completion source of T whose waiters run asynchronously.
  template <class T = void>
  static TaskCompletionSource<T> Create() {
    return TaskCompletionSource<T>();
  }
};

}  // namespace hopscape
