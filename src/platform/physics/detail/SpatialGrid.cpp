#include "platform/physics/detail/SpatialGrid.h"

#include <algorithm>

namespace hopscape::physics_detail {

SpatialGrid::SpatialGrid(float cellSize, int bucketBits)
    : _inverseCell(1.0f / cellSize), _mask((1u << bucketBits) - 1u), _buckets(std::size_t{1} << bucketBits) {}

void SpatialGrid::List(std::uint32_t id, const CellRange& r) {
  for (int y = r.Y0; y <= r.Y1; ++y)
    for (int x = r.X0; x <= r.X1; ++x) _buckets[Bucket(x, y)].push_back(id);
}

void SpatialGrid::UnlistCell(std::uint32_t id, int x, int y) {
  auto& bucket = _buckets[Bucket(x, y)];
  // One occurrence per cell: two cells of one entry may share a bucket.
  auto it = std::find(bucket.begin(), bucket.end(), id);
  if (it != bucket.end()) {
    *it = bucket.back();
    bucket.pop_back();
  }
}

void SpatialGrid::Unlist(std::uint32_t id, const CellRange& r) {
  for (int y = r.Y0; y <= r.Y1; ++y)
    for (int x = r.X0; x <= r.X1; ++x) UnlistCell(id, x, y);
}

void SpatialGrid::Insert(std::uint32_t id, const Aabb& box) {
  if (id >= _entries.size()) {
    _entries.resize(id + 1);
    _stamps.resize(id + 1, 0u);
  }
  Entry& e = _entries[id];
  if (e.Listed) Remove(id);
  const CellRange r = Range(box);
  e.Listed = true;
  e.Cells = r;
  e.Large = r.Count() > MAX_CELLS_PER_ENTRY;
  if (e.Large)
    _large.push_back(id);
  else
    List(id, r);
  ++_listedCount;
}

void SpatialGrid::Remove(std::uint32_t id) {
  if (!Contains(id)) return;
  Entry& e = _entries[id];
  if (e.Large)
    std::erase(_large, id);
  else
    Unlist(id, e.Cells);
  e = Entry{};
  --_listedCount;
}

void SpatialGrid::Update(std::uint32_t id, const Aabb& box) {
  if (!Contains(id)) {
    Insert(id, box);
    return;
  }
  Entry& e = _entries[id];
  const CellRange r = Range(box);
  if (r == e.Cells) return;
  if (e.Large || r.Count() > MAX_CELLS_PER_ENTRY) {
    Remove(id);
    Insert(id, box);
    return;
  }
  // A box that moved on by a little keeps most of its cells: only those it left and entered change.
  const CellRange old = e.Cells;
  for (int y = old.Y0; y <= old.Y1; ++y)
    for (int x = old.X0; x <= old.X1; ++x)
      if (!r.Holds(x, y)) UnlistCell(id, x, y);
  for (int y = r.Y0; y <= r.Y1; ++y)
    for (int x = r.X0; x <= r.X1; ++x)
      if (!old.Holds(x, y)) _buckets[Bucket(x, y)].push_back(id);
  e.Cells = r;
}

}  // namespace hopscape::physics_detail
