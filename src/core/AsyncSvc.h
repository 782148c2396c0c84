#pragma once
// AsyncSvc: a service that must fetch data before it is usable. One load runs at a time and is
// shared by every caller; a successful load is kept; a failed (or cancelled, or faulted) one is
// retried by the next Load().
//
// A subclass's LoadData() starts the work and makes sure that, eventually, exactly one of
// AsyncCompleteLoad() or AsyncLoadFailed() is called for this load (it may do so before it
// returns).

#include <optional>

#include "core/Svc.h"
#include "core/SvcStatus.h"
#include "platform/tasks/TaskCompletionSource.h"

namespace hopscape {

class AsyncSvc : public Svc, public IAsyncLoad {
 public:
  /// The awaitable status of the current or a new load.
  Task<SvcStatus> Load() override;
  /// A new load unless one is running (then that one).
  Task<SvcStatus> ForceReload();
  /// The current load; empty before the first.
  Task<SvcStatus> AsyncGetLoadTask() const;
  /// True only when a load exists, has completed, and succeeded.
  bool AsyncReadyForUse() const;

 protected:
  /// Starts the subclass's loading work.
  virtual void LoadData() {}
  bool AsyncIsLoadCompleted() const;
  bool AsyncDidLoadSuccessfully() const;
  /// Completes the current load with LoadSuccess; raises if it has already completed.
  SvcStatus AsyncCompleteLoad();
  /// Completes the current load with LoadFail unless it has completed; returns its result.
  SvcStatus AsyncLoadFailed();

 private:
  std::optional<TaskCompletionSource<SvcStatus>> _asyncLoadTaskInfo;
};

}  // namespace hopscape
