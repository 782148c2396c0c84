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

  /// Which surfaces a box spans, kept by a caller that follows one box along: while the box
  /// overlaps the same surfaces and they are all flat, what stands under it stays as it was.
  struct Span {
    bool Holds(float left, float right) const {
      return Flat && right > RightAbove && right <= RightUpTo && left >= LeftFrom && left < LeftBelow;
    }
    bool Flat = false;  // false: nothing known yet
    float RightAbove = 0, RightUpTo = 0, LeftFrom = 0, LeftBelow = 0;
  };
  /// A box's support as SupportTop finds it, with the span it holds for.
  struct Support {
    Span Where;
    float Below = 0;
    float Top = 0;
  };

  /// The highest top a box spanning [left, right] can stand on whose height is at most `below`;
  /// -infinity when there is none.
  float SupportTop(float left, float right, float below) const;
  /// The same, answered from `last` while it still holds (a walker on a floor), else found
  /// afresh and kept there.
  float SupportTop(float left, float right, float below, Support& last) const {
    if (below == last.Below && last.Where.Holds(left, right)) return last.Top;
    last.Below = below;
    last.Top = Find(left, right, below, last.Where);
    return last.Top;
  }

  /// The tops under a box spanning [left, right], at most `capacity` of them, into `out`;
  /// returns how many. With `where`, also the span they hold for.
  int TopsUnder(float left, float right, float* out, int capacity, Span* where = nullptr) const;

  /// The inner faces of the walls.
  float LeftWall() const { return _leftWall; }
  float RightWall() const { return _rightWall; }

 private:
  float Find(float left, float right, float below, Span& where) const;
  /// Calls visit(top) for each surface under the box, in order; returns the span that holds for.
  template <class Visit>
  Span ForEachUnder(float left, float right, Visit&& visit) const;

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
