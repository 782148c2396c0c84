#pragma once
// SpatialGrid: the broadphase. A hashed uniform grid of square cells; each entry is listed in
// every cell its box touches, and entries too large for that sit in a short list every query
// checks. A query visits each candidate once (stamped), in no particular order: callers that
// report results sort them. A bucket's ids sit in small chunks from one arena shared by every
// bucket, so entries moving into cells never met before reuse the chunks others left: once the
// number listed stops growing, moving allocates nothing.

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
  static constexpr std::uint32_t NO_CHUNK = 0xFFFFFFFFu;
  static constexpr std::uint32_t CHUNK_IDS = 7;
  struct Chunk {
    std::uint32_t Ids[CHUNK_IDS];
    std::uint32_t Next;  // the next older (full) chunk of the bucket, or the next free chunk
  };
  // The newest chunk first; it holds the bucket's last ids, every older one is full.
  struct BucketIds {
    std::uint32_t Head = NO_CHUNK;
    std::uint32_t Count = 0;
  };
  void Push(std::uint32_t bucket, std::uint32_t id);
  template <class F>
  void ForEachIn(const BucketIds& bucket, F&& visit) const;
  void List(std::uint32_t id, const CellRange& r);
  void Unlist(std::uint32_t id, const CellRange& r);
  void UnlistCell(std::uint32_t id, int x, int y);

  float _inverseCell;
  std::uint32_t _mask;
  std::vector<BucketIds> _buckets;
  std::vector<Chunk> _chunks;
  std::uint32_t _freeChunks = NO_CHUNK;
  std::vector<std::uint32_t> _large;
  std::vector<Entry> _entries;
  std::vector<std::uint32_t> _stamps;
  std::uint32_t _stamp = 0;
  std::size_t _listedCount = 0;
};

template <class F>
void SpatialGrid::ForEachIn(const BucketIds& bucket, F&& visit) const {
  std::uint32_t inChunk = bucket.Count == 0 ? 0 : (bucket.Count - 1) % CHUNK_IDS + 1;
  for (std::uint32_t c = bucket.Head; c != NO_CHUNK; c = _chunks[c].Next, inChunk = CHUNK_IDS)
    for (std::uint32_t i = 0; i < inChunk; ++i) visit(_chunks[c].Ids[i]);
}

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
      ForEachIn(_buckets[Bucket(x, y)], once);
}

}  // namespace hopscape::physics_detail
