/*
 * Queues suspended coroutines and callbacks, and runs them when the frame loop calls the matching
 * drain. Main-thread calls fill plain vectors and two timer heaps with no lock. Work from other
 * threads lands in a mutex-guarded inbox that joins the posted queue at the start of a drain. The
 * inbox is held by shared pointer, so a poster can outlive the scheduler and find it closed.
 */
#include "platform/tasks/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <exception>
#include <string>

#include "platform/tasks/FailureReport.h"

namespace hopscape {

namespace {
// Min-heap on (due, sequence): earlier first, and registration order among equal instants.
struct Later {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    // The comparison is reversed because the standard heap functions keep the largest element in
    // front. Due 2.0 counts as greater than 1.0, so 1.0 surfaces first; at equal dues, sequence 3
    // comes before 4.
    return a.Due != b.Due ? a.Due > b.Due : a.Sequence > b.Sequence;
  }
};
}  // namespace

namespace {
std::atomic<Scheduler::Source> g_source{nullptr};
// Per thread, so a worker dropping its work does not stop WakeWaiters from waking tasks on the
// main thread.
thread_local bool t_droppingOrphans = false;

void DropOrphans(std::vector<std::function<void()>>& work) {
  const bool was = t_droppingOrphans;
  // Destroying work may post again to a closed inbox and re-enter here, so the earlier value is
  // restored rather than false.
  t_droppingOrphans = true;
  work.clear();
  t_droppingOrphans = was;
}
}  // namespace

bool Scheduler::DroppingOrphanedWork() { return t_droppingOrphans; }

Scheduler::Inbox::~Inbox() { DropOrphans(Work); }

Scheduler::Scheduler() : _foreign(std::make_shared<Inbox>()) {}

Scheduler::~Scheduler() {
  Clear();
  std::vector<std::function<void()>> left;
  {
    std::lock_guard<std::mutex> lock(_foreign->Lock);
    // Closing and emptying under one lock means a concurrent post is either taken by the swap or
    // sees Closed and drops its own work.
    _foreign->Closed = true;
    left.swap(_foreign->Work);
  }
  DropOrphans(left);
}

Scheduler* Scheduler::TryMain() {
  const Source source = g_source.load(std::memory_order_acquire);
  return source ? source() : nullptr;
}

Scheduler& Scheduler::Main() {
  const Source source = g_source.load(std::memory_order_acquire);
  if (Scheduler* scheduler = source ? source() : nullptr) return *scheduler;
  throw std::logic_error("No scheduler is running (no engine world exists)");
}

void Scheduler::SetMainSource(Source source) { g_source.store(source, std::memory_order_release); }

void Scheduler::Poster::Post(std::function<void()> work) const {
  {
    std::lock_guard<std::mutex> lock(_inbox->Lock);
    if (!_inbox->Closed) {
      _inbox->Work.push_back(std::move(work));
      return;
    }
  }
  // Dropped outside the lock: what the work holds may post again.
  std::vector<std::function<void()>> orphan;
  orphan.push_back(std::move(work));
  DropOrphans(orphan);
}

void Scheduler::BindToCurrentThread() { _mainThread = std::this_thread::get_id(); }

void Scheduler::Post(Continuation continuation) { _posted.push_back(Job{std::move(continuation), {}}); }

void Scheduler::Post(std::function<void()> work) { _posted.push_back(Job{{}, std::move(work)}); }

void Scheduler::PostFromAnyThread(std::function<void()> work) { MakePoster().Post(std::move(work)); }

void Scheduler::AtNextFrame(Continuation continuation) { _nextFramePending.push_back(std::move(continuation)); }

void Scheduler::AtEndOfFrame(Continuation continuation) { _endOfFrame.push_back(std::move(continuation)); }

void Scheduler::AtTime(TimeBase base, double due, Continuation continuation) {
  auto& heap = base == TimeBase::Real ? _realTimers : _gameTimers;
  heap.push_back(Timer{due, _timerSequence++, std::move(continuation)});
  std::push_heap(heap.begin(), heap.end(), Later{});
}

void Scheduler::BeginFrame() {
  // Appended, not swapped, so continuations left from a frame that was never drained keep their
  // place in front.
  for (auto& c : _nextFramePending) _nextFrameReady.push_back(std::move(c));
  _nextFramePending.clear();
}

void Scheduler::RunDue(std::vector<Timer>& heap, double now) {
  while (!heap.empty() && heap.front().Due <= now) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    // Moved out and popped before resuming, since the coroutine may add a timer to this same heap.
    // If that timer is already due, the loop runs it in this call too.
    Continuation c = std::move(heap.back().Resume);
    heap.pop_back();
    Resume(c);
  }
}

void Scheduler::RunTimers(double realNow, double gameNow) {
  RunDue(_realTimers, realNow);
  RunDue(_gameTimers, gameNow);
}

void Scheduler::RunNextFrame() {
  std::vector<Continuation> ready;
  ready.swap(_nextFrameReady);
  for (auto& c : ready) Resume(c);
}

void Scheduler::RunJob(Job& job) {
  if (job.Call) {
    RunReportingFailure("Scheduled work failed", job.Call);
  } else {
    Resume(job.Resume);
  }
}

void Scheduler::TakeForeign() {
  std::lock_guard<std::mutex> lock(_foreign->Lock);
  for (auto& work : _foreign->Work) _posted.push_back(Job{{}, std::move(work)});
  _foreign->Work.clear();
}

std::size_t Scheduler::RunPosted() {
  TakeForeign();
  // Jobs posted during the run go into the other vector, so the iteration stays valid and the
  // count covers this batch alone.
  _draining.swap(_posted);
  const std::size_t count = _draining.size();
  for (auto& job : _draining) RunJob(job);
  _draining.clear();
  return count;
}

void Scheduler::RunEndOfFrame() {
  std::vector<Continuation> waiting;
  // A coroutine that waits for the end of frame again while being resumed joins the emptied list,
  // and so runs at the next call.
  waiting.swap(_endOfFrame);
  for (auto& c : waiting) Resume(c);
}

std::size_t Scheduler::RunUntilIdle(int maxRounds) {
  std::size_t total = 0;
  // The bound stops work that keeps reposting itself: with maxRounds 3, one such job gives a total
  // of 3 and stays queued.
  for (int round = 0; round < maxRounds; ++round) {
    const std::size_t ran = RunPosted();
    if (ran == 0) break;
    total += ran;
  }
  return total;
}

std::size_t Scheduler::PendingCount() const {
  std::size_t foreign;
  {
    std::lock_guard<std::mutex> lock(_foreign->Lock);
    foreign = _foreign->Work.size();
  }
  return foreign + _posted.size() + _nextFramePending.size() + _nextFrameReady.size() + _endOfFrame.size() +
         _realTimers.size() + _gameTimers.size();
}

void Scheduler::Clear() {
  // Abandoning a frame cancels its task, which posts that task's waiters; keep going until quiet.
  for (int guard = 0; guard < 10000; ++guard) {
    // Everything is gathered before any frame is destroyed, because that can post to the queues
    // being walked. If A awaits detached task B, round one destroys B and posts A, round two
    // abandons A, and round three finds nothing and returns. Callbacks are discarded uncalled.
    std::vector<Continuation> dropped;
    TakeForeign();
    for (auto& job : _posted)
      if (!job.Call) dropped.push_back(std::move(job.Resume));
    _posted.clear();
    for (auto* list : {&_nextFramePending, &_nextFrameReady, &_endOfFrame}) {
      for (auto& c : *list) dropped.push_back(std::move(c));
      list->clear();
    }
    for (auto* heap : {&_realTimers, &_gameTimers}) {
      for (auto& t : *heap) dropped.push_back(std::move(t.Resume));
      heap->clear();
    }
    if (dropped.empty()) return;
    for (auto& c : dropped) Abandon(c);
  }
}

}  // namespace hopscape
