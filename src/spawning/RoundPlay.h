#pragma once
// RoundPlay: whether a round is being played, as the round manager knows it. Spawning code asks
// here instead of reaching for the round manager, which installs its answer when it wakes and
// takes it away when it goes. With no answer installed no round counts as played, so nothing
// that waits for play (a creep's portal thrower) acts on a stage without a round manager.

namespace hopscape {

class RoundPlay {
 public:
  /// Answers whether a round is in play now.
  using Query = bool (*)();

  /// Installs `query` (null removes the one installed). Main thread only.
  static void SetQuery(Query query);
  /// The installed query's answer; false without one.
  static bool IsCurrentlyPlaying();
};

}  // namespace hopscape
