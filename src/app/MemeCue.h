#pragma once
// MemeCue: the --meme-at switch: touches the stage's meme trigger once game time gets there, so a
// designer (or a screenshot) sees the flight without earning it.

#include <optional>

namespace hopscape {

class MemeCue {
 public:
  /// Game seconds of the touch; none: never.
  explicit MemeCue(std::optional<double> at) : _at(at) {}

  /// Touches the trigger when `gameTime` has reached the cue (once); warns when the stage has none.
  void Check(double gameTime);

 private:
  std::optional<double> _at;
};

}  // namespace hopscape
