#include "bot/BotForecast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hopscape {

namespace {

constexpr float CREEP_GRAVITY = -30;     // creeps fall as the goat sees them fall
constexpr float CREEP_MAX_FALL = 25;
constexpr float STEP_UP = 0.15f;         // a walker on a ramp climbs this much a frame at most
constexpr float SNAP_DOWN = 0.2f;        // and stays on the floor when it falls away by less
constexpr float REACH_MARGIN = 0.4f;     // sideways slack kept around the boxes
constexpr float VERTICAL_REACH = 9.0f;   // higher or lower than this the goat cannot meet it in time
constexpr float PICKUP_MARGIN = 0.1f;    // world units of overlap a planned pickup needs

Bounds2D Moved(const Bounds2D& box, Vector2 by) { return {box.Min + by, box.Max + by}; }
Bounds2D Empty() {
  constexpr float inf = std::numeric_limits<float>::infinity();
  return {{inf, inf}, {-inf, -inf}};
}
Bounds2D Union(const Bounds2D& a, const Bounds2D& b) {
  return {{std::min(a.Min.x, b.Min.x), std::min(a.Min.y, b.Min.y)}, {std::max(a.Max.x, b.Max.x), std::max(a.Max.y, b.Max.y)}};
}
float HalfWidth(const Bounds2D& box) { return std::max(std::abs(box.Min.x), std::abs(box.Max.x)); }

}  // namespace

void BotForecast::Build(const BotStage& stage, const GoatShape& goat, Vector2 goatAt, float heading,
                        const std::vector<SeenCreep>& creeps, const std::vector<SeenPickup>& pickups) {
  // The goat's path: straight on, turning where its box meets a wall.
  const float half = 0.5f * goat.BodySize.x;
  const float minX = stage.LeftWall() + half;
  const float maxX = stage.RightWall() - half;
  float x = goatAt.x;
  BotStage::Span span;  // the floors found last, while the goat runs over the same flat ones
  for (int i = 0; i < STEPS; ++i) {
    x += heading * goat.Speed * STEP;
    if (x > maxX) x = maxX, heading = -1;
    if (x < minX) x = minX, heading = 1;
    const auto s = static_cast<std::size_t>(i);
    _goatX[s] = x;
    if (i > 0 && span.Holds(x - half, x + half)) {
      _floors[s] = _floors[s - 1];
      _floorCount[s] = _floorCount[s - 1];
    } else {
      _floorCount[s] = stage.TopsUnder(x - half, x + half, _floors[s].data(), MAX_FLOORS, &span);
    }
  }
  _goatY = goatAt.y;
  const auto [lowest, highest] = std::minmax_element(_goatX.begin(), _goatX.end());
  _goatMinX = *lowest;
  _goatMaxX = *highest;
  _nearCount.fill(0);
  _anyNear = false;
  for (std::size_t c = 0; c < creeps.size(); ++c) Track(stage, goat, creeps[c], static_cast<short>(c));
  KeepPickups(goat, pickups);
  for (std::size_t s = 0; s < static_cast<std::size_t>(STEPS); ++s) {
    _attackSpan[s] = Empty();
    _headSpan[s] = Empty();
    for (int c = 0; c < _nearCount[s]; ++c) {
      const CreepBoxes& near = _near[s][static_cast<std::size_t>(c)];
      _attackSpan[s] = Union(_attackSpan[s], near.Attack);
      if (near.Stompable) _headSpan[s] = Union(_headSpan[s], near.Vulnerable);
    }
  }
}

void BotForecast::Track(const BotStage& stage, const GoatShape& goat, const SeenCreep& creep, short index) {
  const float goatHalf = std::max(HalfWidth(goat.Feet), HalfWidth(goat.Defense));
  const float creepHalf = std::max(HalfWidth(creep.Attack), creep.Stompable ? HalfWidth(creep.Vulnerable) : 0.0f);
  const Vector2 body = creep.BodySize * 0.5f;
  const float minX = stage.LeftWall() + body.x;
  const float maxX = stage.RightWall() - body.x;
  Vector2 at = creep.Position;
  Vector2 v = creep.Velocity;
  if (std::abs(v.x) < 0.2f) v.x = 0;
  // One that cannot come within reach sideways before the forecast ends is not followed.
  const float travel = std::abs(v.x) * STEP * static_cast<float>(STEPS) + 0.01f;
  const float reach = creepHalf + goatHalf + REACH_MARGIN;
  if (at.x + travel < _goatMinX - reach || at.x - travel > _goatMaxX + reach) return;
  bool grounded = false;
  BotStage::Support floor;  // a walker's floor stays the same from frame to frame until an edge
  if (!creep.Flyer) {
    const float support = stage.SupportTop(at.x - body.x, at.x + body.x, at.y - body.y + STEP_UP, floor);
    // Standing or walking a ramp (which rises it a little each frame).
    grounded = v.y < 2 && std::abs(at.y - body.y - support) < 0.06f;
    if (grounded) v.y = 0;
  } else {
    v.y = 0;
  }
  for (int i = 0; i < STEPS; ++i) {
    at.x += v.x * STEP;
    if (at.x > maxX) at.x = maxX, v.x = -std::abs(v.x);
    if (at.x < minX) at.x = minX, v.x = std::abs(v.x);
    if (!creep.Flyer) {
      const float bottom = at.y - body.y;
      if (grounded) {
        const float support = stage.SupportTop(at.x - body.x, at.x + body.x, bottom + STEP_UP, floor);
        if (support >= bottom - SNAP_DOWN) at.y = support + body.y;
        else grounded = false;  // walked off an edge
      } else {
        const float a = CREEP_GRAVITY;
        at.y += v.y * STEP + 0.5f * a * STEP * STEP;
        v.y = std::max(v.y + a * STEP, -CREEP_MAX_FALL);
        if (v.y <= 0) {
          const float support = stage.SupportTop(at.x - body.x, at.x + body.x, bottom);
          if (at.y - body.y <= support) at.y = support + body.y, v.y = 0, grounded = true;
        }
      }
    }
    const std::size_t s = static_cast<std::size_t>(i);
    if (static_cast<float>(i + 1) * STEP < creep.HarmlessFor) continue;
    const float gap = std::abs(at.x - _goatX[s]) - creepHalf - goatHalf;
    if (gap > REACH_MARGIN || std::abs(at.y - _goatY) > VERTICAL_REACH) continue;
    CreepBoxes boxes{Moved(creep.Vulnerable, at), Moved(creep.Attack, at), gap, index, creep.Stompable, creep.DiesOnStomp};
    // Keep the nearest few: a crowd beyond that is dealt with as it comes closer.
    auto& near = _near[s];
    int& count = _nearCount[s];
    if (count < MAX_NEAR) {
      near[static_cast<std::size_t>(count++)] = boxes;
    } else {
      auto widest = std::max_element(near.begin(), near.end(), [](const CreepBoxes& a, const CreepBoxes& b) { return a.Gap < b.Gap; });
      if (widest->Gap <= gap) continue;
      *widest = boxes;
    }
    _anyNear = true;
  }
}

void BotForecast::KeepPickups(const GoatShape& goat, const std::vector<SeenPickup>& pickups) {
  // Any of the goat's boxes takes a pickup: the reach is the pickup grown by all of them, shrunk
  // a little so only a sure touch counts (gems bob).
  const Bounds2D body = Bounds2D::FromCenterSize({}, goat.BodySize);
  const Bounds2D goatBox = Union(body, Union(goat.Feet, goat.Defense));
  _pickupCount = 0;
  _pickupSpan = Empty();
  for (const SeenPickup& pickup : pickups) {
    if (_pickupCount == MAX_PICKUPS) break;
    const Bounds2D reach{{pickup.Box.Min.x - goatBox.Max.x + PICKUP_MARGIN, pickup.Box.Min.y - goatBox.Max.y + PICKUP_MARGIN},
                         {pickup.Box.Max.x - goatBox.Min.x - PICKUP_MARGIN, pickup.Box.Max.y - goatBox.Min.y - PICKUP_MARGIN}};
    if (reach.Max.x < _goatMinX || reach.Min.x > _goatMaxX || std::abs(0.5f * (reach.Min.y + reach.Max.y) - _goatY) > VERTICAL_REACH)
      continue;
    const auto k = static_cast<std::size_t>(_pickupCount++);
    _pickupReach[k] = reach;
    _pickupPrize[k] = pickup.Prize;
    _pickupSpan = Union(_pickupSpan, reach);
  }
}

}  // namespace hopscape
