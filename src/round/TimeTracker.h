#pragma once
// TimeTracker: the round's score clock. The round manager starts it when the player is put in
// play and stops it at the death; while running it announces every new whole second as a
// TimerChangeEvent and keeps the HUD's time display current. Times are read from the engine's
// game clock, so paused time (time scale 0) never counts. A scene singleton of the stage.
//
// The stored times sit in tamper-evident holders: the score leaves the device, and the round end
// reports WasTampered() along with it.

#include <functional>

#include "core/SecureValue.h"
#include "platform/engine/Component.h"
#include "progression/IRoundClock.h"

namespace hopscape {

class TimeTracker : public Component, public IUpdate, public IRoundClock {
 public:
  /// The stage's live TimeTracker, or null when none is awake.
  static TimeTracker* Instance();

  /// Called every frame while a round runs with its whole seconds. The HUD connects its time
  /// display here (and clears it when it goes away); empty until then.
  std::function<void(int seconds)> OnTimeShown;

  /// Starts timing a round now (game clock).
  void StartTracking();
  /// Stops timing; the round's length is then available from LastRoundTimeElapsed().
  void StopTracking();

  /// Seconds since the running round started; -1 when no round runs.
  float CurrentRoundTimeElapsed() const override;
  /// CurrentRoundTimeElapsed() rounded down (-1 when no round runs).
  int CurrentRoundTimeElapsedInt() const;

  /// Seconds from start to stop of the last round; -1 before any round was timed. Meant for the
  /// time between rounds: while one runs it is minus the start time.
  float LastRoundTimeElapsed() const;
  /// LastRoundTimeElapsed() rounded down to whole seconds.
  int LastRoundTimeElapsedSeconds() const;
  /// LastRoundTimeElapsed() in milliseconds, rounded down: the score sent to the backend.
  int LastRoundTimeElapsedMS() const;

  /// True once any stored value was found changed from outside the program; it stays true.
  bool WasTampered() const;

  void Update() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend struct TimeTrackerTestAccess;

  static float Now();
  bool Tracking() const { return _trackTime.Value() != 0; }

  SecureFloat _startTime;  // game clock, seconds
  SecureFloat _endTime;    // game clock, seconds; 0 while a round runs
  SecureInt _trackTime;    // 1 while a round runs
  // Deliberately kept across rounds: a new round then announces its 0 when the last one got past
  // its first second.
  int _previousSeconds = 0;
};

}  // namespace hopscape
