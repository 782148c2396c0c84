#pragma once
// SpatialGrid: the broadphase. A hashed uniform grid of square cells; each entry is listed in
// every cell its box touches, and entries too large for that sit in a short list every query
// checks. A query visits each candidate once (stamped), in no particular order: callers that
// report results sort them.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/detail/Shape2D.h"

namespace hopscape::physics_detail {

class SpatialGrid {
 public:
  /// `cellSize` in world units; 2^`bucketBits` hash buckets.
  explicit SpatialGrid(float cellSize = 2.0f, int bucketBits = 12);

  /// Lists entry `id` (a small dense index) with `box`.
  void Insert(std::uint32_t id, const Aabb& box);
  /// Takes entry `id` out.
  void Remove(std::uint32_t id);
  /// Re-lists `id` for its new box; cheap when the box stays within the same cells.
  void Update(std::uint32_t id, const Aabb& box);
  bool Contains(std::uint32_t id) const { return id < _entries.size() && _entries[id].Listed; }

  /// Calls visit(id) once for every entry whose cells meet `box` (a superset of the overlaps).
  template <class F>
  void Query(const Aabb& box, F&& visit) {
    QueryCells(Range(box), visit);
  }

  /// The cells a box covers; grids of the same cell size share it (one box asked of many grids).
  struct CellRange {
    int X0 = 0, Y0 = 0, X1 = -1, Y1 = -1;
    long long Count() const { return static_cast<long long>(X1 - X0 + 1) * (Y1 - Y0 + 1); }
    bool Holds(int x, int y) const { return x >= X0 && x <= X1 && y >= Y0 && y <= Y1; }
    friend bool operator==(const CellRange&, const CellRange&) = default;
  };
  CellRange Range(const Aabb& box) const {
    return {CellOf(box.Min.x, _inverseCell), CellOf(box.Min.y, _inverseCell), CellOf(box.Max.x, _inverseCell),
            CellOf(box.Max.y, _inverseCell)};
  }
  /// Query over cells found by Range.
  template <class F>
  void QueryCells(const CellRange& r, F&& visit);

 private:
  struct Entry {
    CellRange Cells;
    bool Listed = false;
    bool Large = false;
  };
  // Past this many cells an entry goes to the large list: listing it everywhere costs more.
  static constexpr int MAX_CELLS_PER_ENTRY = 256;

  // Far-away or broken coordinates (NaN, a pooled object parked at 1e30) stay in range.
  static constexpr float CELL_LIMIT = 1.0e6f;
  static int CellOf(float v, float inverseCell) {
    const float c = v * inverseCell;
    // Clamped without branches (NaN to the low end), then floored without a library call:
    // truncation, one down for negative fractions.
    const float clamped = c > -CELL_LIMIT ? (c < CELL_LIMIT ? c : CELL_LIMIT) : -CELL_LIMIT;
    const int i = static_cast<int>(clamped);
    return clamped < static_cast<float>(i) ? i - 1 : i;
  }
  std::uint32_t Bucket(int x, int y) const {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    return h & _mask;
  }
  void List(std::uint32_t id, const CellRange& r);
  void Unlist(std::uint32_t id, const CellRange& r);
  void UnlistCell(std::uint32_t id, int x, int y);

  float _inverseCell;
  std::uint32_t _mask;
  std::vector<std::vector<std::uint32_t>> _buckets;
  std::vector<std::uint32_t> _large;
  std::vector<Entry> _entries;
  std::vector<std::uint32_t> _stamps;
  std::uint32_t _stamp = 0;
  std::size_t _listedCount = 0;
};

template <class F>
void SpatialGrid::QueryCells(const CellRange& r, F&& visit) {
  if (++_stamp == 0) {  // wrapped: forget every old stamp
    std::fill(_stamps.begin(), _stamps.end(), 0u);
    _stamp = 1;
  }
  auto once = [&](std::uint32_t id) {
    if (_stamps[id] == _stamp) return;
    _stamps[id] = _stamp;
    visit(id);
  };
  for (std::uint32_t id : _large) once(id);
  if (r.Count() > static_cast<long long>(_listedCount) * 4 + 64) {
    // A query larger than the stage: walking every entry is cheaper than every cell.
    for (std::uint32_t id = 0; id < _entries.size(); ++id)
      if (_entries[id].Listed) once(id);
    return;
  }
  for (int y = r.Y0; y <= r.Y1; ++y)
    for (int x = r.X0; x <= r.X1; ++x)
      for (std::uint32_t id : _buckets[Bucket(x, y)]) once(id);
}

}  // namespace hopscape::physics_detail
