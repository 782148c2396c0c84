#pragma once
// TaskExt: timed waits, joint waits over service loads, and waits that never end sooner than a
// minimum time (a spinner or a "saving" message must stay up long enough to be read).
// Timed waits run on the engine's real-time clock: the game's time scale and pause do not
// affect them.

#include <initializer_list>
#include <span>
#include <vector>

#include "core/SvcStatus.h"
#include "core/TCS.h"
#include "platform/tasks/Task.h"

namespace hopscape {

enum class TimeoutStatus : std::int32_t { Completed = 0, TimedOut = 1 };

class TaskExt {
 public:
  /// Completes after `seconds` x 1000 whole milliseconds of real time; already completed when
  /// that is 0. Negative or NaN seconds raise std::invalid_argument.
  static Task<void> WaitForSeconds(float seconds);
  /// WaitForSeconds, then true.
  static Task<bool> Timeout(float seconds);
  /// Completed when `task` finished in any way before the timeout, else TimedOut. `task` runs on.
  template <class T>
  static Task<TimeoutStatus> WaitOrTimeout(Task<T> task, float seconds);

  /// LoadSuccess when every task succeeded with LoadSuccess, else LoadFail, once all finished;
  /// faults (or is cancelled) when one of them did. An empty list yields LoadSuccess.
  static Task<SvcStatus> WhenAll(std::vector<Task<SvcStatus>> tasks);
  /// Calls Load() on each service in order (starting or restarting failed loads), then waits for
  /// all as above.
  static Task<SvcStatus> WhenAll(std::span<IAsyncLoad* const> services);
  static Task<SvcStatus> WhenAll(std::initializer_list<IAsyncLoad*> services) {
    return WhenAll(std::span<IAsyncLoad* const>(services.begin(), services.size()));
  }

  /// `task`'s result, never sooner than `seconds` from now.
  static Task<SvcStatus> WaitAtLeast(float seconds, Task<SvcStatus> task);
  static Task<SvcStatus> WaitAtLeast(float seconds, std::vector<Task<SvcStatus>> tasks);

 private:
  /// Completes once either task has completed.
  static Task<void> WhenAny(std::function<void(std::function<void()>)> first, Task<bool> second);
};

template <class T>
Task<TimeoutStatus> TaskExt::WaitOrTimeout(Task<T> task, float seconds) {
  auto timeout = Timeout(seconds);
  // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
  std::function<void(std::function<void()>)> whenTaskCompletes = [task](std::function<void()> done) {
    task.OnCompleted(std::move(done));
  };
  auto either = WhenAny(std::move(whenTaskCompletes), timeout);
  co_await either;
  co_return task.IsCompleted() ? TimeoutStatus::Completed : TimeoutStatus::TimedOut;
}

}  // namespace hopscape
