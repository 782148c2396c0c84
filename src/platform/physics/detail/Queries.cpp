// Overlap queries and casts against the colliders where the world last read them.

#include "platform/physics/detail/PhysicsWorld.h"

#include <cmath>

#include "platform/physics/Collider2D.h"

namespace hopscape::physics_detail {

// Collider and box overlaps both end here: the grid narrows by box, layer and kind, then the
// filter and the exact shape test decide. `results` is replaced, not appended to.
int PhysicsWorld::Collect(const WorldShape& shape, const ContactFilter2D& filter, int exclude,
                       std::vector<Collider2D*>& results) {
  results.clear();
  _scratch.clear();
  _grid.Query(shape.Box, LayersOf(filter), KindsOf(filter), [&](std::uint32_t id) {
    const Proxy& p = _proxies[id];
    if (static_cast<int>(id) == exclude || !filter.Accepts(p.Layer, p.Trigger)) return;
    if (Overlap(shape, p.Shape)) _scratch.push_back(id);
  });
  // Registration order keeps the answer independent of the order in which the grid visits its
  // entries.
  SortByOrder(_scratch);
  for (auto id : _scratch) results.push_back(_proxies[id].Collider);
  return static_cast<int>(results.size());
}

int PhysicsWorld::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
  // A proxy slot means something only in its own world, so a collider of another one finds
  // nothing. Passing the slot on as `exclude` keeps a collider from finding itself.
  if (collider._system != &_owner || !collider.InWorld()) {
    results.clear();
    return 0;
  }
  return Collect(collider.CurrentShape(), filter, collider._proxy, results);
}

int PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results) {
  // BoxShape needs a half size that is not negative, so a size of (-2, 4) counts as (2, 4).
  const Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return Collect(BoxShape(center, half), filter, -1, results);
}

int PhysicsWorld::OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
  results.clear();
  _scratch.clear();
  // Not done through Collect: its strict overlap would miss a point lying exactly on an edge,
  // which ContainsPoint accepts.
  _grid.Query(Aabb{point, point}, LayersOf(filter), KindsOf(filter), [&](std::uint32_t id) {
    const Proxy& p = _proxies[id];
    if (filter.Accepts(p.Layer, p.Trigger) && ContainsPoint(p.Shape, point)) _scratch.push_back(id);
  });
  SortByOrder(_scratch);
  for (auto id : _scratch) results.push_back(_proxies[id].Collider);
  return static_cast<int>(results.size());
}

RaycastHit2D PhysicsWorld::Cast(const Aabb& box, Vector2 direction, float distance, const ContactFilter2D& filter) {
  RaycastHit2D hit;
  const float length = direction.Magnitude();
  // Written as negations so that NaN is turned away too. A zero direction or an infinite distance
  // gives the empty hit.
  if (!(length > 0) || !(distance >= 0) || !std::isfinite(distance)) return hit;
  // The direction need not be unit length: (3, 4) over a distance of 10 has length 5 and becomes
  // (6, 8).
  const Vector2 translation = direction * (distance / length);
  // Only what the filter takes is swept (a crowd of creeps' hit boxes is passed over at once).
  _scratch.clear();
  _grid.Query(Aabb::Union(box, box.Translated(translation)), LayersOf(filter), KindsOf(filter), [this, &filter](std::uint32_t id) {
    if (filter.Accepts(_proxies[id].Layer, _proxies[id].Trigger)) _scratch.push_back(id);
  });
  int best = -1;
  Sweep bestSweep;
  for (std::uint32_t id : _scratch) {
    const Proxy& p = _proxies[id];
    Sweep s;
    if (!SweepBox(box, translation, p.Shape, s)) continue;
    // A one-way shape stops only casts that meet a surface facing upwards; from below or straight
    // from the side they pass through.
    if (p.OneWay && !(s.Normal.y > 0)) continue;
    // The candidates are unsorted here, so equal fractions go to the collider registered first.
    const bool better = best < 0 || s.Fraction < bestSweep.Fraction ||
                        (s.Fraction == bestSweep.Fraction && p.Order < _proxies[static_cast<std::size_t>(best)].Order);
    if (better) {
      best = static_cast<int>(id);
      bestSweep = s;
    }
  }
  if (best < 0) return hit;
  const Proxy& p = _proxies[static_cast<std::size_t>(best)];
  const Vector2 moved = translation * bestSweep.Fraction;
  const Aabb at = box.Translated(moved);
  hit.Collider = p.Collider;
  hit.Fraction = bestSweep.Fraction;
  hit.Distance = distance * bestSweep.Fraction;
  hit.Normal = bestSweep.Normal;
  hit.Centroid = at.Center();
  // A ray's box has no size, so its final position is already the contact point.
  hit.Point = at.Min == at.Max ? at.Min : ContactPoint(at, p.Shape, bestSweep.Normal);
  return hit;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter) {
  return Cast(Aabb{origin, origin}, direction, distance, filter);
}

RaycastHit2D PhysicsWorld::BoxCast(Vector2 center, Vector2 size, Vector2 direction, float distance,
                                const ContactFilter2D& filter) {
  const Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return Cast(Aabb{center - half, center + half}, direction, distance, filter);
}

}  // namespace hopscape::physics_detail
