/*
 * Measures a round as the difference between two readings of the game clock. StartTracking stamps
 * the start and sets the flag that lets Update report whole seconds; StopTracking clears the flag
 * and stamps the end, after which the last round's length can be read. Where there is nothing to
 * measure, the elapsed times are -1.
 */
#include "round/TimeTracker.h"

#include <cmath>

#include "core/Events.h"
#include "core/SceneSingleton.h"
#include "core/TimerChangeEvent.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace hopscape {

namespace {
// Rounds down for negative values too: -0.5 gives -1, where a plain cast would give 0.
int FloorToInt(double value) { return static_cast<int>(std::floor(value)); }
}  // namespace

TimeTracker* TimeTracker::Instance() { return SceneSingleton<TimeTracker>::Instance(); }

void TimeTracker::Awake() {
  SceneSingleton<TimeTracker>::Claim(*this, "TimeTracker");
  // Only the instance that holds the singleton becomes the round clock, so an extra one does not
  // take over that role.
  if (Instance() == this) IRoundClock::Claim(*this);
}

void TimeTracker::OnDestroy() {
  SceneSingleton<TimeTracker>::Release(*this);
  IRoundClock::Release(*this);
}

float TimeTracker::Now() { return static_cast<float>(Clock::Main().GameTime()); }

void TimeTracker::StartTracking() {
  _startTime = Now();
  _endTime = 0.0f;
  _trackTime = 1;
}

void TimeTracker::StopTracking() {
  _trackTime = 0;
  _endTime = Now();
}

float TimeTracker::CurrentRoundTimeElapsed() const {
  if (!Tracking()) return -1.0f;
  return Now() - _startTime;
}

int TimeTracker::CurrentRoundTimeElapsedInt() const { return FloorToInt(CurrentRoundTimeElapsed()); }

float TimeTracker::LastRoundTimeElapsed() const {
  if (_startTime.IsZero() && _endTime.IsZero()) return -1.0f;
  return _endTime - _startTime;
}

int TimeTracker::LastRoundTimeElapsedSeconds() const { return FloorToInt(LastRoundTimeElapsed()); }

// In double: the float's own value times 1000, without a second float rounding on top.
int TimeTracker::LastRoundTimeElapsedMS() const {
  // With no round timed yet, the -1 comes out as -1000 here.
  return FloorToInt(static_cast<double>(LastRoundTimeElapsed()) * 1000.0);
}

bool TimeTracker::WasTampered() const {
  // A holder notices damage only when read, so read all three before asking.
  (void)_startTime.Value();
  (void)_endTime.Value();
  (void)_trackTime.Value();
  return _startTime.WasTampered() || _endTime.WasTampered() || _trackTime.WasTampered();
}

void TimeTracker::Update() {
  if (!Tracking()) return;
  const int seconds = CurrentRoundTimeElapsedInt();
  // After a long frame that jumps from 3 to 5, one event with 5 goes out and none for 4.
  if (seconds != _previousSeconds) {
    TimerChangeEvent e;
    e.TimeSeconds = seconds;
    Svc::Get<Events>().Dispatch(e);
  }
  if (OnTimeShown) OnTimeShown(seconds);
  _previousSeconds = seconds;
}

}  // namespace hopscape
