#pragma once
// The engine's clocks. Real time runs with the frame loop's real clock (the wall clock in a
// window, a virtual clock stepping 1/60 s in headless runs); game time is real time scaled by the
// time scale, so a scale of 0 stops game time and not real time. All values are seconds.

#include <cstdint>

namespace hopscape {

class Clock {
 public:
  /// The clock in use: the running world's (see World::Current). Raises std::logic_error when
  /// there is no world.
  static Clock& Main();

  /// Longest game-time step of one frame, seconds: a stall (a debugger, a slow disk) must not
  /// teleport the stage. Real time is never clamped.
  static constexpr double MAX_GAME_DELTA = 1.0 / 3.0;

  /// Starts a new frame `realDelta` seconds after the previous one.
  void Advance(double realDelta);
  /// Back to zero at scale 1 (tests, restart of a headless run).
  void Reset();

  /// Seconds of real time since the clock started.
  double RealTime() const { return _realTime; }
  /// Seconds of game time since the clock started.
  double GameTime() const { return _gameTime; }
  /// Game seconds of the current frame.
  double DeltaTime() const { return _deltaTime; }
  /// Real seconds of the current frame.
  double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  /// Frames started since the clock started.
  std::int64_t FrameCount() const { return _frameCount; }

  double TimeScale() const { return _timeScale; }
  /// Sets the time scale (0 pauses game time); takes effect from the next frame. Negative is refused.
  void SetTimeScale(double scale);

  /// Now on the given clock: 0 = real, 1 = game.
  double Now(bool game) const { return game ? _gameTime : _realTime; }

 private:
  double _realTime = 0;
  double _gameTime = 0;
  double _deltaTime = 0;
  double _unscaledDeltaTime = 0;
  double _timeScale = 1;
  std::int64_t _frameCount = 0;
};

}  // namespace hopscape
