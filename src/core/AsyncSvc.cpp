/*
 * Runs a service's data load as one shared task held in _asyncLoadTaskInfo. Load() installs a
 * fresh completion source and calls the subclass's LoadData(), which ends the load through
 * AsyncCompleteLoad() or AsyncLoadFailed(). The readiness queries only read that source.
 */
#include "core/AsyncSvc.h"

#include <stdexcept>

namespace hopscape {

namespace {
bool Reusable(const Task<SvcStatus>& load) {
  // Result() is read only after cancellation and fault are ruled out and the task has completed.
  if (load.IsCanceled() || load.IsFaulted()) return false;
  return !load.IsCompleted() || load.Result() != SvcStatus::LoadFail;
}
}  // namespace

Task<SvcStatus> AsyncSvc::Load() {
  if (_asyncLoadTaskInfo && Reusable(_asyncLoadTaskInfo->GetTask())) return _asyncLoadTaskInfo->GetTask();
  _asyncLoadTaskInfo.emplace();
  // The source is in place and its task copied before LoadData() runs, because LoadData() may
  // finish the load before it returns.
  auto task = _asyncLoadTaskInfo->GetTask();
  LoadData();
  return task;
}

Task<SvcStatus> AsyncSvc::ForceReload() {
  if (_asyncLoadTaskInfo && !_asyncLoadTaskInfo->IsCompleted()) return _asyncLoadTaskInfo->GetTask();
  // Dropping the finished source keeps Load() from handing back an earlier success.
  _asyncLoadTaskInfo.reset();
  return Load();
}

Task<SvcStatus> AsyncSvc::AsyncGetLoadTask() const {
  return _asyncLoadTaskInfo ? _asyncLoadTaskInfo->GetTask() : Task<SvcStatus>();
}

bool AsyncSvc::AsyncReadyForUse() const { return _asyncLoadTaskInfo && AsyncIsLoadCompleted() && AsyncDidLoadSuccessfully(); }

bool AsyncSvc::AsyncIsLoadCompleted() const { return _asyncLoadTaskInfo && _asyncLoadTaskInfo->IsCompleted(); }

bool AsyncSvc::AsyncDidLoadSuccessfully() const {
  if (!AsyncIsLoadCompleted()) return false;
  const auto task = _asyncLoadTaskInfo->GetTask();
  return task.IsCompletedSuccessfully() && task.Result() == SvcStatus::LoadSuccess;
}

SvcStatus AsyncSvc::AsyncCompleteLoad() {
  if (!_asyncLoadTaskInfo) throw std::logic_error("AsyncSvc: AsyncCompleteLoad without a load");
  _asyncLoadTaskInfo->SetResult(SvcStatus::LoadSuccess);
  return SvcStatus::LoadSuccess;
}

SvcStatus AsyncSvc::AsyncLoadFailed() {
  if (!_asyncLoadTaskInfo) throw std::logic_error("AsyncSvc: AsyncLoadFailed without a load");
  _asyncLoadTaskInfo->TrySetResult(SvcStatus::LoadFail);
  const auto task = _asyncLoadTaskInfo->GetTask();
  // A load that had already succeeded keeps its result, so LoadSuccess is returned.
  return task.IsCompletedSuccessfully() ? task.Result() : SvcStatus::LoadFail;
}

}  // namespace hopscape
