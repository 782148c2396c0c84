#pragma once
// IRoundPlay: whether a round is being played, as the round manager knows it. The spawners that
// only act during play (a creep's portal thrower) are handed it through the portals that bring
// them out; the stage's spawn locations are given the round manager by the content.

namespace hopscape {

class IRoundPlay {
 public:
  virtual ~IRoundPlay() = default;
  /// True while a round is in play.
  virtual bool IsCurrentlyPlaying() const = 0;
};

}  // namespace hopscape
