#include "platform/tasks/Task.h"

#include <string>

#include "platform/tasks/FailureReport.h"

namespace hopscape::detail {

namespace {
thread_local RoutineRef t_pendingBinding;

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

TaskStateBase::~TaskStateBase() {
  if (_status == TaskStatus::Faulted && !_observed)
    ReportFailure("A task failed and nobody looked at it: " + Describe(_exception));
}

void TaskStateBase::AddWaiter(Job job) {
  // The first waiter has its own slot, so a task awaited once needs no vector storage. WakeWaiters
  // relies on this slot being filled before _more.
  if (!_hasFirst) {
    _first = std::move(job);
    _hasFirst = true;
  } else {
    _more.push_back(std::move(job));
  }
}

void TaskStateBase::ThrowIfFailed() {
  if (_status == TaskStatus::Faulted) {
    _observed = true;
    std::rethrow_exception(_exception);
  }
  if (_status == TaskStatus::Canceled) throw TaskCanceledError();
}

bool TaskStateBase::Settle(TaskStatus status, std::exception_ptr error) {
  if (IsCompleted()) return false;
  _status = status;
  _exception = std::move(error);
  return true;
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
  if (!Settle(TaskStatus::Faulted, std::move(error))) return false;
  WakeWaiters(false);
  return true;
}

bool TaskStateBase::TrySetCanceled() {
  if (!Settle(TaskStatus::Canceled)) return false;
  WakeWaiters(false);
  return true;
}

void TaskStateBase::WakeWaiters(bool post) {
  if (!_hasFirst) return;
  if (Scheduler::DroppingOrphanedWork()) {
    // Its world is gone: nobody is left to resume, and this may be a worker thread.
    AddRef();
    {
      Job first = std::move(_first);
      std::vector<Job> more = std::move(_more);
      _hasFirst = false;
      _more.clear();
    }
    Release();
    return;
  }
  // Take the list first: a waiter may add to it (no: the task is complete) or drop this state.
  AddRef();
  Job first = std::move(_first);
  std::vector<Job> more = std::move(_more);
  _hasFirst = false;
  _more.clear();
  const bool toScheduler = post || _postWaiters;
  // A task completed (or given up) off the main thread, when a worker drops what it held, posts
  // its waiters through the thread-safe inbox; with no world left there is no one to wake.
  Scheduler* scheduler = toScheduler ? Scheduler::TryMain() : nullptr;
  const bool foreign = scheduler != nullptr && !scheduler->IsMainThread();
  auto wake = [toScheduler, scheduler, foreign](Job& job) {
    if (toScheduler) {
      if (scheduler == nullptr) return;
      if (foreign) {
        scheduler->PostFromAnyThread([job = std::move(job)]() mutable {
          if (job.Call) RunCallbackJob(job);
          else Resume(job.Resume);
        });
      } else if (job.Call) {
        scheduler->Post(std::move(job.Call));
      } else {
        scheduler->Post(std::move(job.Resume));
      }
    } else if (job.Call) {
      RunCallbackJob(job);
    } else {
      Resume(job.Resume);
    }
  };
  wake(first);
  for (auto& job : more) wake(job);
  Release();
}

void RunCallbackJob(Job& job) { RunReportingFailure("Task callback failed", [&job] { job.Call(); }); }

// The slot is emptied before the coroutine body starts, so a coroutine called from within that
// body does not take the same routine.
TaskPromiseBase::TaskPromiseBase() : _routine(std::move(t_pendingBinding)) { t_pendingBinding = RoutineRef(); }

void TaskPromiseBase::Fail(TaskStateBase& state) {
  auto error = std::current_exception();
  if (_routine) {
    // The routine ends alone; the game goes on. A cancellation that reached it is not an error.
    RunReportingFailure("Routine failed", [&error] {
      try {
        std::rethrow_exception(error);
      } catch (const TaskCanceledError&) {
      }
    });
    state.MarkObserved();
  }
  state.Settle(TaskStatus::Faulted, error);
}

void BindNextCoroutine(RoutineRef routine) { t_pendingBinding = std::move(routine); }
bool BindingPending() { return static_cast<bool>(t_pendingBinding); }
void ClearPendingBinding() { t_pendingBinding = RoutineRef(); }

}  // namespace hopscape::detail
