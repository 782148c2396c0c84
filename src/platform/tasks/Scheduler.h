#pragma once
// The main-thread scheduler: every continuation of the game is resumed here, by the frame loop.
// Other threads may post work (PostFromAnyThread); everything else is main-thread only.
//
// Queues, in the order the frame loop drains them:
//   timers     - continuations due at a real-time or game-time instant (seconds of the engine clock);
//   next frame - continuations registered during the previous frame;
//   posted     - work posted before the drain began (work posted while draining waits for the
//                next drain, so "a later turn" is always later);
//   end of frame - continuations waiting for the end of the current frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tasks/RoutineState.h"

namespace hopscape {

/// Which clock a timer runs on: real time ignores the time scale, game time stops at scale 0.
enum class TimeBase { Real, Game };

/// One unit of work: a coroutine to resume or a callback to call.
struct Job {
  Continuation Resume;
  std::function<void()> Call;
};

class Scheduler {
  struct Inbox;

 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// The scheduler in use: the running world's. Raises std::logic_error when there is none.
  static Scheduler& Main();
  /// The scheduler in use, or null when there is none (no world).
  static Scheduler* TryMain();
  /// How Main() finds the scheduler in use. The engine, which owns the schedulers (one per
  /// world), sets it; the function returns null when there is none.
  using Source = Scheduler* (*)();
  static void SetMainSource(Source source);

  /// What another thread keeps to post to this scheduler (see PostFromAnyThread). Work posted
  /// once the scheduler is gone is dropped, never run.
  class Poster {
   public:
    void Post(std::function<void()> work) const;

   private:
    friend class Scheduler;
    explicit Poster(std::shared_ptr<Inbox> inbox) : _inbox(std::move(inbox)) {}
    std::shared_ptr<Inbox> _inbox;
  };
  /// Main thread: a poster for worker threads started now.
  Poster MakePoster() const { return Poster(_foreign); }

  /// True on a thread that is dropping work no scheduler will ever run (posted after its scheduler
  /// went, or left in its inbox): the tasks that work completes wake nobody, since the world they
  /// would resume in is gone and the thread may not be the main one.
  static bool DroppingOrphanedWork();

  /// Makes the calling thread the main thread (the one that drains). Done at start-up.
  void BindToCurrentThread();
  bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

  /// Main thread: resume `continuation` at the next drain.
  void Post(Continuation continuation);
  /// Main thread: call `work` at the next drain. An error it raises is logged, not propagated.
  void Post(std::function<void()> work);
  /// Any thread: call `work` on the main thread at the next drain.
  void PostFromAnyThread(std::function<void()> work);

  void AtNextFrame(Continuation continuation);
  void AtEndOfFrame(Continuation continuation);
  /// Resume `continuation` once the clock `base` reaches `due` seconds.
  void AtTime(TimeBase base, double due, Continuation continuation);

  // Drains, called by the frame loop in this order.
  /// Starts a frame: what was registered for the next frame becomes ready.
  void BeginFrame();
  /// Runs timers that are due on either clock, in due order (then registration order).
  void RunTimers(double realNow, double gameNow);
  void RunNextFrame();
  /// Runs the work posted before this call; returns how many jobs ran.
  std::size_t RunPosted();
  void RunEndOfFrame();

  /// Runs posted work repeatedly until none is left or `maxRounds` drains ran (tests).
  std::size_t RunUntilIdle(int maxRounds = 1000);

  /// Number of jobs waiting in any queue.
  std::size_t PendingCount() const;

  /// Drops every waiting job. Coroutines that will now never resume are destroyed, and so are the
  /// waiters that their cancelled tasks wake, until nothing is left. Used at shutdown and by tests.
  void Clear();

 private:
  struct Timer {
    double Due;
    std::uint64_t Sequence;
    Continuation Resume;
  };
  static void RunJob(Job& job);
  void RunDue(std::vector<Timer>& heap, double now);
  void TakeForeign();

  std::thread::id _mainThread = std::this_thread::get_id();
  std::vector<Job> _posted;
  std::vector<Job> _draining;
  std::vector<Continuation> _nextFramePending;
  std::vector<Continuation> _nextFrameReady;
  std::vector<Continuation> _endOfFrame;
  std::vector<Timer> _realTimers;
  std::vector<Timer> _gameTimers;
  std::uint64_t _timerSequence = 0;

  // Shared with the posters of worker threads, which may outlive the scheduler.
  struct Inbox {
    ~Inbox();
    std::mutex Lock;
    bool Closed = false;  // the scheduler is gone: work posted now is dropped at once
    std::vector<std::function<void()>> Work;
  };
  std::shared_ptr<Inbox> _foreign;
};

}  // namespace hopscape
