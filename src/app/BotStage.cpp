#include "app/BotStage.h"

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

namespace {

// A surface the box overlaps: the box must go on overlapping it, and a ramp's top moves with the box.
template <class S>
void NoteOverlap(BotStage::Span& where, const S& s) {
  where.RightAbove = std::max(where.RightAbove, s.Left);
  where.LeftBelow = std::min(where.LeftBelow, s.Right);
  if (s.LeftTop != s.RightTop) where.Flat = false;
}

// Nothing known yet: every surface the box misses narrows this down too, on its side.
BotStage::Span Unbounded() {
  constexpr float inf = std::numeric_limits<float>::infinity();
  return {true, -inf, inf, -inf, inf};
}

}  // namespace

float BotStage::Find(float left, float right, float below, Span& where) const {
  where = Unbounded();
  float best = -std::numeric_limits<float>::infinity();
  for (const Surface& s : _surfaces) {
    if (right <= s.Left) {
      where.RightUpTo = std::min(where.RightUpTo, s.Left);
      continue;
    }
    if (left >= s.Right) {
      where.LeftFrom = std::max(where.LeftFrom, s.Right);
      continue;
    }
    NoteOverlap(where, s);
    const float top = s.TopAt(left, right);
    if (top <= below && top > best) best = top;
  }
  return best;
}

int BotStage::TopsUnder(float left, float right, float* out, int capacity, Span* where) const {
  Span span = Unbounded();
  int count = 0;
  for (const Surface& s : _surfaces) {
    if (right <= s.Left) {
      span.RightUpTo = std::min(span.RightUpTo, s.Left);
      continue;
    }
    if (left >= s.Right) {
      span.LeftFrom = std::max(span.LeftFrom, s.Right);
      continue;
    }
    NoteOverlap(span, s);
    if (count < capacity) out[count++] = s.TopAt(left, right);
  }
  if (where != nullptr) *where = span;
  return count;
}

}  // namespace hopscape
