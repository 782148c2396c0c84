/*
 * Measures rounds of known length on a stepped clock and checks what the tracker reports: the time
 * of the running and the last round, the announced and displayed seconds, and whether a change to
 * its stored values is noticed. A round lies between StartTracking() and StopTracking(), and time
 * moves only when the test steps the world. A recorder collects the timer events from all trackers
 * in the world, so tests that create trackers of their own clear it before the part they check.
 */
#include "round/TimeTracker.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "core/Events.h"
#include "core/TimerChangeEvent.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

namespace hopscape {

// Reaches the tracker's holders the way a memory editor would: by their bytes.
struct TimeTrackerTestAccess {
  // Changes one bit of the object's bytes through a copy, passing by whatever its own setters
  // would do. `byte` must be below sizeof(H).
  template <class H>
  static void FlipBit(H& holder, std::size_t byte) {
    std::array<unsigned char, sizeof(H)> raw;
    std::memcpy(raw.data(), &holder, sizeof(H));
    raw[byte] ^= 0x10u;
    std::memcpy(&holder, raw.data(), sizeof(H));
  }
  static void CorruptStart(TimeTracker& t, std::size_t byte) { FlipBit(t._startTime, byte); }
  static void CorruptEnd(TimeTracker& t, std::size_t byte) { FlipBit(t._endTime, byte); }
  static void CorruptTracking(TimeTracker& t, std::size_t byte) { FlipBit(t._trackTime, byte); }
};

namespace {

// Every step is a binary fraction, so game times add up exactly and the float reads compare exactly.
constexpr double Step = 0.25;

// Subscribes for exactly as long as it lives. Me() builds the same listener for adding and for
// removing, so the removal finds the one that was added.
struct TimerRecorder {
  std::vector<int> Heard;
  TimerRecorder() { Svc::Get<Events>().AddListener<TimerChangeEvent>(Me()); }
  ~TimerRecorder() { Svc::Get<Events>().RemoveListener<TimerChangeEvent>(Me()); }
  Listener<TimerChangeEvent> Me() { return Listener<TimerChangeEvent>::Of<&TimerRecorder::On>(this); }
  void On(const TimerChangeEvent& e) { Heard.push_back(e.TimeSeconds); }
};

class TimeTrackerTest : public testing::WorldTest {
 protected:
  // The base class is constructed first, so the world is there when this object is created.
  TimeTracker& tracker = GameObject::Create("Timer").AddComponent<TimeTracker>();
  TimerRecorder recorder;

  // `seconds` of game time, in frames no longer than Step.
  void Run(double seconds) {
    // The comparison is strict, so the last frame is run below and is never empty: 1.5 s gives
    // five steps here and a sixth of 0.25 s there, and 7.9996 s gives 31 steps and a rest of
    // 0.2496 s.
    while (seconds > Step) {
      world.Step(Step);
      seconds -= Step;
    }
    if (seconds > 0) world.Step(seconds);
  }
  void Round(double seconds) {
    tracker.StartTracking();
    Run(seconds);
    tracker.StopTracking();
  }
};

TEST_F(TimeTrackerTest, IsTheStageSingletonWhileItLives) {
  EXPECT_EQ(TimeTracker::Instance(), &tracker);
  auto& second = GameObject::Create("Second timer").AddComponent<TimeTracker>();
  EXPECT_EQ(TimeTracker::Instance(), &tracker) << "the first one stays in use";
  Object::DestroyImmediate(&tracker.GetGameObject());
  // The second tracker does not move up when the first is destroyed, even though it is still
  // alive.
  EXPECT_EQ(TimeTracker::Instance(), nullptr);
  Object::DestroyImmediate(&second.GetGameObject());
}

TEST_F(TimeTrackerTest, BeforeAnyRoundEverythingReadsMinusOne) {
  world.Step(Step);
  EXPECT_EQ(tracker.LastRoundTimeElapsed(), -1.0f);
  EXPECT_EQ(tracker.LastRoundTimeElapsedSeconds(), -1);
  EXPECT_EQ(tracker.CurrentRoundTimeElapsed(), -1.0f);
  EXPECT_EQ(tracker.CurrentRoundTimeElapsedInt(), -1);
  EXPECT_FALSE(tracker.WasTampered());
}

TEST_F(TimeTrackerTest, LastRoundInSecondsWholeSecondsAndMilliseconds) {
  struct Case {
    double Length;
    int Seconds;
    int Milliseconds;
  };
  // The lengths sit just under a whole second or millisecond to show that fractions are cut off:
  // 7.9996 s reads as 7 s and 7999 ms where rounding would give 8 and 8000, and 0.0999 s as 99 ms.
  for (const Case c : {Case{7.9996, 7, 7999}, Case{2.0, 2, 2000}, Case{0.5, 0, 500}, Case{0.0999, 0, 99}}) {
    SCOPED_TRACE(c.Length);
    world.Step(Step);  // rounds start at various non-zero clock readings
    Round(c.Length);
    EXPECT_NEAR(tracker.LastRoundTimeElapsed(), c.Length, 1e-5);
    EXPECT_EQ(tracker.LastRoundTimeElapsedSeconds(), c.Seconds);
    EXPECT_EQ(tracker.LastRoundTimeElapsedMS(), c.Milliseconds);
    EXPECT_EQ(tracker.CurrentRoundTimeElapsed(), -1.0f) << "no round runs after the stop";
  }
}

TEST_F(TimeTrackerTest, CurrentRoundGrowsWithGameTime) {
  world.Step(Step);
  tracker.StartTracking();
  EXPECT_EQ(tracker.CurrentRoundTimeElapsed(), 0.0f);
  Run(2.75);
  EXPECT_EQ(tracker.CurrentRoundTimeElapsed(), 2.75f);
  EXPECT_EQ(tracker.CurrentRoundTimeElapsedInt(), 2);
}

TEST_F(TimeTrackerTest, PausedTimeDoesNotCountAndAnnouncesNothing) {
  tracker.StartTracking();
  Run(1.5);
  ASSERT_EQ(recorder.Heard, std::vector<int>{1});
  Clock::Main().SetTimeScale(0);
  // Twenty frames run, but with a time scale of 0 game time stands still. The round therefore goes
  // on from 1.5 s, announces 2 on the way and ends at 2.5 s.
  Run(5.0);
  EXPECT_EQ(tracker.CurrentRoundTimeElapsed(), 1.5f);
  EXPECT_EQ(recorder.Heard, std::vector<int>{1});
  Clock::Main().SetTimeScale(1);
  Run(1.0);
  tracker.StopTracking();
  EXPECT_EQ(tracker.LastRoundTimeElapsed(), 2.5f);
  EXPECT_EQ(recorder.Heard, (std::vector<int>{1, 2}));
}

TEST_F(TimeTrackerTest, AnnouncesEachNewWholeSecondAndZeroAfterALongerRound) {
  struct Case {
    double PreviousRound;  // seconds; negative: none
    std::vector<int> Expected;
  };
  // A second is announced when it differs from the last one announced, and that value outlives the
  // round. After no round or one of 0.5 s the zero is nothing new; after one that reached 1 or 2
  // it is, so the next round begins with 0.
  const Case cases[] = {
      {-1, {1, 2, 3}},
      {0.5, {1, 2, 3}},
      {1.0, {0, 1, 2, 3}},
      {2.0, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.PreviousRound);
    auto& fresh = GameObject::Create("Round timer").AddComponent<TimeTracker>();
    if (c.PreviousRound >= 0) {
      fresh.StartTracking();
      Run(c.PreviousRound);
      fresh.StopTracking();
    }
    recorder.Heard.clear();
    fresh.StartTracking();
    Run(3.5);
    fresh.StopTracking();
    // Two more seconds after the stop would add a 4 and a 5 if the tracker went on announcing.
    Run(2.0);
    EXPECT_EQ(recorder.Heard, c.Expected);
    Object::DestroyImmediate(&fresh.GetGameObject());
  }
}

TEST_F(TimeTrackerTest, ShowsTheSecondsOnTheDisplayEveryFrameOfARound) {
  std::vector<int> shown;
  tracker.OnTimeShown = [&shown](int seconds) { shown.push_back(seconds); };
  world.Step(Step);
  tracker.StartTracking();
  Run(1.5);
  tracker.StopTracking();
  Run(1.0);
  // Six frames of 0.25 s: the first three end below one second, the other three at 1.0, 1.25 and
  // 1.5 s. Unlike the event, the display is told again when the number stays the same, and it
  // hears nothing after the stop.
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 1}));
}

TEST_F(TimeTrackerTest, NoticesAChangeToAnyStoredValue) {
  using Corrupt = void (*)(TimeTracker&, std::size_t);
  const Corrupt corruptions[] = {&TimeTrackerTestAccess::CorruptStart, &TimeTrackerTestAccess::CorruptEnd,
                                 &TimeTrackerTestAccess::CorruptTracking};
  for (std::size_t which = 0; which < std::size(corruptions); ++which) {
    // Takes a sample of the bytes, one in five, for each of the three stored values. Each gets a
    // new tracker, because the mark stays once set and would hide a later change that goes
    // unnoticed.
    for (std::size_t byte = 0; byte < sizeof(SecureFloat); byte += 5) {
      SCOPED_TRACE(::testing::Message() << "holder " << which << " byte " << byte);
      auto& fresh = GameObject::Create("Tampered timer").AddComponent<TimeTracker>();
      world.Step(Step);
      fresh.StartTracking();
      Run(1.0);
      fresh.StopTracking();
      // An ordinary round must leave the tracker unmarked, or the checks below would pass without
      // the flipped bit.
      ASSERT_FALSE(fresh.WasTampered());
      corruptions[which](fresh, byte);
      EXPECT_TRUE(fresh.WasTampered());
      EXPECT_TRUE(fresh.WasTampered()) << "the mark stays";
      Object::DestroyImmediate(&fresh.GetGameObject());
    }
  }
}

}  // namespace
}  // namespace hopscape
