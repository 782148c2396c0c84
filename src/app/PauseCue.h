#pragma once
// PauseCue: the --pause-at switch: opens the pause menu once game time gets there, so a
// screenshot can show it. Game time then stands still, so a screenshot due later is taken as
// soon as the panel has slid in.

#include <optional>

namespace hopscape {

class Clock;

class PauseCue {
 public:
  /// Real seconds from the cue until the panel stands open (its slide, and a frame to spare).
  static constexpr double SETTLE_SECONDS = 0.3;

  /// Game seconds of the cue; none: never.
  explicit PauseCue(std::optional<double> at) : _at(at) {}

  /// Opens the pause menu when `clock`'s game time has reached the cue (once); warns when there
  /// is no pause menu.
  void Check(const Clock& clock);
  /// True when a screenshot due at `shotAt` game seconds must not wait for game time any longer:
  /// the cue came first, the menu is still open and has slid in.
  bool ShotDue(double shotAt, const Clock& clock) const;

 private:
  std::optional<double> _at;
  std::optional<double> _pausedAtReal;
};

}  // namespace hopscape
