/*
 * Builds timed and joint waits out of smaller tasks. Timed waits go through WaitForSeconds, which
 * rejects bad lengths before the engine's clock is asked. Joint waits sit out the whole list
 * before reporting, so one failed load does not cut the others short.
 */
#include "core/TaskExt.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/engine/Waits.h"

namespace hopscape {

namespace {
Task<void> RealDelay(double seconds) { co_await WaitRealSeconds(seconds); }
}  // namespace

Task<void> TaskExt::WaitForSeconds(float seconds) {
  if (!(seconds >= 0)) throw std::invalid_argument("TaskExt::WaitForSeconds: seconds must not be negative");
  // Whole milliseconds, rounded down, of the single-precision product (0.7 s is 700 ms).
  const float product = seconds * 1000.0f;
  // Longer than a 32-bit count of milliseconds (about 24.8 days) is a caller's mistake.
  if (!(product <= 2147483647.0f)) throw std::invalid_argument("TaskExt::WaitForSeconds: seconds too large");
  const auto milliseconds = static_cast<std::int64_t>(std::floor(product));
  // Less than a millisecond rounds down to 0: 0.0004 s gives 0.4, then 0, and needs no engine
  // wait.
  if (milliseconds == 0) return CompletedTask();
  return RealDelay(static_cast<double>(milliseconds) / 1000.0);
}

Task<bool> TaskExt::Timeout(float seconds) {
  co_await WaitForSeconds(seconds);
  co_return true;
}

Task<void> TaskExt::WhenAny(std::function<void(std::function<void()>)> first, Task<bool> second) {
  auto signal = TCS::Create<void>();
  // Both sides share this callback; TrySetResult tolerates the later one finding the source
  // already completed.
  auto done = [signal]() mutable { signal.TrySetResult(); };
  first(done);
  second.OnCompleted(done);
  co_await signal.GetTask();
}

Task<SvcStatus> TaskExt::WhenAll(std::vector<Task<SvcStatus>> tasks) {
  for (const auto& t : tasks) co_await t.Done();
  // The first fault in list order wins, and a fault outranks a cancellation.
  std::exception_ptr fault;
  bool canceled = false;
  for (const auto& t : tasks) {
    if (t.IsFaulted()) {
      auto e = t.Exception();
      if (!fault) fault = e;
    }
    canceled = canceled || t.IsCanceled();
  }
  if (fault) std::rethrow_exception(fault);
  if (canceled) throw TaskCanceledError();
  for (const auto& t : tasks)
    if (t.Result() != SvcStatus::LoadSuccess) co_return SvcStatus::LoadFail;
  co_return SvcStatus::LoadSuccess;
}

Task<SvcStatus> TaskExt::WhenAll(std::span<IAsyncLoad* const> services) {
  std::vector<Task<SvcStatus>> loads;
  loads.reserve(services.size());
  for (auto* service : services) loads.push_back(service->Load());
  return WhenAll(std::move(loads));
}

Task<SvcStatus> TaskExt::WaitAtLeast(float seconds, Task<SvcStatus> task) {
  // Started before the task is awaited, so the two overlap: a 0.5 s minimum adds nothing to a task
  // needing 2 s more.
  auto delay = WaitForSeconds(seconds);
  co_await task.Done();
  co_await delay.Done();
  // Awaiting the task itself passes on its result or raises its fault, once the minimum time is
  // over.
  co_return co_await task;
}

Task<SvcStatus> TaskExt::WaitAtLeast(float seconds, std::vector<Task<SvcStatus>> tasks) {
  return WaitAtLeast(seconds, WhenAll(std::move(tasks)));
}

}  // namespace hopscape
