#include "platform/physics/detail/LayeredGrid.h"

namespace hopscape::physics_detail {

SpatialGrid& LayeredGrid::GridOf(int layer) {
  auto& grid = _grids[static_cast<std::size_t>(layer)];
  if (!grid) {
    grid = std::make_unique<SpatialGrid>(_cellSize, _bucketBits);
    _used |= 1u << layer;
  }
  return *grid;
}

void LayeredGrid::Insert(std::uint32_t id, int layer, const Aabb& box) {
  if (id >= _layerOf.size()) _layerOf.resize(id + 1, kNotListed);
  Remove(id);
  layer = Clamped(layer);
  GridOf(layer).Insert(id, box);
  _layerOf[id] = layer;
}

void LayeredGrid::Remove(std::uint32_t id) {
  if (!Contains(id)) return;
  _grids[static_cast<std::size_t>(_layerOf[id])]->Remove(id);
  _layerOf[id] = kNotListed;
}

void LayeredGrid::Update(std::uint32_t id, const Aabb& box) {
  if (Contains(id)) _grids[static_cast<std::size_t>(_layerOf[id])]->Update(id, box);
}

void LayeredGrid::Relayer(std::uint32_t id, int layer, const Aabb& box) {
  if (Contains(id) && _layerOf[id] != Clamped(layer)) Insert(id, layer, box);
}

}  // namespace hopscape::physics_detail
