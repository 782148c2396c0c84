#include "platform/physics/detail/SpatialGrid.h"

#include <algorithm>

namespace hopscape::physics_detail {

SpatialGrid::SpatialGrid(float cellSize, int bucketBits)
    : _inverseCell(1.0f / cellSize), _mask((1u << bucketBits) - 1u), _buckets(std::size_t{1} << bucketBits) {}

void SpatialGrid::Push(std::uint32_t bucketIndex, std::uint32_t id) {
  BucketIds& bucket = _buckets[bucketIndex];
  if (bucket.Count % CHUNK_IDS == 0) {
    std::uint32_t chunk = _freeChunks;
    if (chunk != NO_CHUNK) {
      _freeChunks = _chunks[chunk].Next;
    } else {
      chunk = static_cast<std::uint32_t>(_chunks.size());
      _chunks.emplace_back();
    }
    _chunks[chunk].Next = bucket.Head;
    bucket.Head = chunk;
  }
  _chunks[bucket.Head].Ids[bucket.Count % CHUNK_IDS] = id;
  ++bucket.Count;
}

void SpatialGrid::List(std::uint32_t id, const CellRange& r) {
  for (int y = r.Y0; y <= r.Y1; ++y)
    for (int x = r.X0; x <= r.X1; ++x) Push(Bucket(x, y), id);
}

void SpatialGrid::UnlistCell(std::uint32_t id, int x, int y) {
  BucketIds& bucket = _buckets[Bucket(x, y)];
  if (bucket.Count == 0) return;
  // One occurrence per cell: two cells of one entry may share a bucket. The bucket's last id
  // (the newest chunk's last) takes the place of the one that goes.
  const std::uint32_t inHead = (bucket.Count - 1) % CHUNK_IDS + 1;
  std::uint32_t* last = &_chunks[bucket.Head].Ids[inHead - 1];
  std::uint32_t inChunk = inHead;
  for (std::uint32_t c = bucket.Head; c != NO_CHUNK; c = _chunks[c].Next, inChunk = CHUNK_IDS) {
    std::uint32_t* ids = _chunks[c].Ids;
    for (std::uint32_t i = 0; i < inChunk; ++i) {
      if (ids[i] != id) continue;
      ids[i] = *last;
      --bucket.Count;
      if (inHead == 1) {  // the newest chunk is empty now: back to the arena's free list
        const std::uint32_t empty = bucket.Head;
        bucket.Head = _chunks[empty].Next;
        _chunks[empty].Next = _freeChunks;
        _freeChunks = empty;
      }
      return;
    }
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
      if (!old.Holds(x, y)) Push(Bucket(x, y), id);
  e.Cells = r;
}

}  // namespace hopscape::physics_detail
