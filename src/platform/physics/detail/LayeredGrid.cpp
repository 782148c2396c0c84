/*
 * Keeps each listed entry in the one grid that matches its layer and kind, and remembers which by
 * entry id, so removing or updating needs neither from the caller.
 */
#include "platform/physics/detail/LayeredGrid.h"

namespace hopscape::physics_detail {

SpatialGrid& LayeredGrid::Grid(int part) {
  auto& grid = _grids[static_cast<std::size_t>(part)];
  if (!grid) {
    grid = std::make_unique<SpatialGrid>(_cellSize, _bucketBits);
    // Parts 6 and 7 both belong to layer 3 and set bit 3.
    _usedLayers |= 1u << (part / 2);
  }
  return *grid;
}

void LayeredGrid::Insert(std::uint32_t id, int layer, bool trigger, const Aabb& box) {
  if (id >= _partOf.size()) _partOf.resize(id + 1, NOT_LISTED);
  // Without this, an entry changing part would stay listed in its old grid too.
  Remove(id);
  const int part = PartOf(layer, trigger);
  Grid(part).Insert(id, box);
  _partOf[id] = part;
}

void LayeredGrid::Remove(std::uint32_t id) {
  if (!Contains(id)) return;
  _grids[static_cast<std::size_t>(_partOf[id])]->Remove(id);
  _partOf[id] = NOT_LISTED;
}

void LayeredGrid::Update(std::uint32_t id, const Aabb& box) {
  if (Contains(id)) _grids[static_cast<std::size_t>(_partOf[id])]->Update(id, box);
}

void LayeredGrid::Relist(std::uint32_t id, int layer, bool trigger, const Aabb& box) {
  if (Contains(id) && _partOf[id] != PartOf(layer, trigger)) Insert(id, layer, trigger, box);
}

}  // namespace hopscape::physics_detail
