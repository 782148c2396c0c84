#pragma once
// BotStage: what the autopilot knows of the stage, as a player learns it by looking: where the
// floors, the ramp and the platforms are (their tops, which is all a body can stand on) and where
// the walls stand.

#include <vector>

#include "content/StageLayout.h"

namespace hopscape {

class BotStage {
 public:
  explicit BotStage(const content::StageLayout& layout);

  /// The highest top a box spanning [left, right] can stand on whose height is at most `below`;
  /// -infinity when there is none.
  float SupportTop(float left, float right, float below) const;

  /// The tops under a box spanning [left, right], at most `capacity` of them, into `out`;
  /// returns how many.
  int TopsUnder(float left, float right, float* out, int capacity) const;

  /// The inner faces of the walls.
  float LeftWall() const { return _leftWall; }
  float RightWall() const { return _rightWall; }

 private:
  struct Surface {
    float Left, Right;
    float LeftTop, RightTop;  // equal for a flat top; a ramp rises from one to the other
    float TopAt(float left, float right) const;
  };
  std::vector<Surface> _surfaces;
  float _leftWall = -1e9f;
  float _rightWall = 1e9f;
};

}  // namespace hopscape
