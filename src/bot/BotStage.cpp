#include "bot/BotStage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hopscape {

namespace {
// Blocks taller than wide that reach above the view's middle are walls.
bool IsWall(const content::StageBlock& block) { return block.Size.y > 4 * block.Size.x && block.Slope == 0; }
}  // namespace

BotStage::BotStage(const content::StageLayout& layout) {
  float leftWall = -std::numeric_limits<float>::infinity();
  float rightWall = std::numeric_limits<float>::infinity();
  for (const content::StageBlock& block : layout.Blocks) {
    const float left = block.Center.x - 0.5f * block.Size.x;
    const float right = block.Center.x + 0.5f * block.Size.x;
    const float top = block.Center.y + 0.5f * block.Size.y;
    const float bottom = block.Center.y - 0.5f * block.Size.y;
    if (IsWall(block)) {
      if (block.Center.x < 0) leftWall = std::max(leftWall, right);
      else rightWall = std::min(rightWall, left);
      continue;
    }
    Surface surface{left, right, top, top};
    if (block.Slope > 0) surface.LeftTop = bottom;
    if (block.Slope < 0) surface.RightTop = bottom;
    _surfaces.push_back(surface);
  }
  _leftWall = std::isfinite(leftWall) ? leftWall : layout.Bounds.Min.x;
  _rightWall = std::isfinite(rightWall) ? rightWall : layout.Bounds.Max.x;
}

float BotStage::Surface::TopAt(float left, float right) const {
  // A box on a ramp rests on its corner over the higher part of the slope.
  if (LeftTop == RightTop) return LeftTop;
  const float x = LeftTop < RightTop ? std::min(right, Right) : std::max(left, Left);
  return LeftTop + (RightTop - LeftTop) * (x - Left) / (Right - Left);
}

float BotStage::SupportTop(float left, float right, float below) const {
  Span unused;
  return Find(left, right, below, unused);
}

template <class Visit>
[[gnu::always_inline]] inline BotStage::Span BotStage::ForEachUnder(float left, float right, Visit&& visit) const {
  // Every surface narrows the span down: one the box overlaps must go on overlapping it (and a
  // ramp's top moves with the box), one it misses must go on being missed on its side.
  constexpr float inf = std::numeric_limits<float>::infinity();
  Span where{true, -inf, inf, -inf, inf};
  for (const Surface& s : _surfaces) {
    if (right <= s.Left) {
      where.RightUpTo = std::min(where.RightUpTo, s.Left);
    } else if (left >= s.Right) {
      where.LeftFrom = std::max(where.LeftFrom, s.Right);
    } else {
      where.RightAbove = std::max(where.RightAbove, s.Left);
      where.LeftBelow = std::min(where.LeftBelow, s.Right);
      if (s.LeftTop != s.RightTop) where.Flat = false;
      visit(s.TopAt(left, right));
    }
  }
  return where;
}

float BotStage::Find(float left, float right, float below, Span& where) const {
  float best = -std::numeric_limits<float>::infinity();
  where = ForEachUnder(left, right, [&](float top) {
    if (top <= below && top > best) best = top;
  });
  return best;
}

int BotStage::TopsUnder(float left, float right, float* out, int capacity, Span* where) const {
  int count = 0;
  const Span span = ForEachUnder(left, right, [&](float top) {
    if (count < capacity) out[count++] = top;
  });
  if (where != nullptr) *where = span;
  return count;
}

}  // namespace hopscape
