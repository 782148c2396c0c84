#include "platform/physics/detail/SpatialGrid.h"

#include <algorithm>

namespace hopscape::physics_detail {

SpatialGrid::SpatialGrid(float cellSize, int bucketBits)
    : _inverseCell(1.0f / cellSize), _mask((1u << bucketBits) - 1u), _buckets(std::size_t{1} << bucketBits) {}

void SpatialGrid::List(std::uint32_t id, const CellRange& r) {
  for (int y = r.Y0; y <= r.Y1; ++y)
    for (int x = r.X0; x <= r.X1; ++x) _buckets[Bucket(x, y)].push_back(id);
}

void SpatialGrid::Unlist(std::uint32_t id, const CellRange& r) {
  for (int y = r.Y0; y <= r.Y1; ++y)
    for (int x = r.X0; x <= r.X1; ++x) {
      auto& bucket = _buckets[Bucket(x, y)];
      // One occurrence per cell: two cells of one entry may share a bucket.
      auto it = std::find(bucket.begin(), bucket.end(), id);
      if (it != bucket.end()) {
        *it = bucket.back();
        bucket.pop_back();
      }
    }
}

void SpatialGrid::Insert(std::uint32_t id, const Aabb& box) {
  if (id >= _entries.size()) {
    _entries.resize(id + 1);
    _stamps.resize(id + 1, 0u);
  }
  Entry& e = _entries[id];
  if (e.Listed) Remove(id);
  const CellRange r = Range(box);
  const long long cells = static_cast<long long>(r.X1 - r.X0 + 1) * (r.Y1 - r.Y0 + 1);
  e.Listed = true;
  e.Cells = r;
  e.Large = cells > kMaxCellsPerEntry;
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
  Remove(id);
  Insert(id, box);
}

}  // namespace hopscape::physics_detail
