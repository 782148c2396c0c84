#pragma once
// LayeredGrid: the broadphase split by collision layer, one spatial grid per layer in use. A
// query names the layers it wants, so a platform cast passes a crowd of creeps' hit boxes without
// visiting them, and a trigger looks only among the layers it can meet. Entries visit once each,
// in no particular order, as in a single grid.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Layers.h"
#include "platform/physics/detail/SpatialGrid.h"

namespace hopscape::physics_detail {

class LayeredGrid {
 public:
  static constexpr int kNotListed = -1;

  /// Each layer's grid: cells of `cellSize` world units, 2^`bucketBits` hash buckets.
  LayeredGrid(float cellSize, int bucketBits) : _cellSize(cellSize), _bucketBits(bucketBits) {}

  /// Lists entry `id` on `layer` (0 to 31) with `box`; an entry listed before moves.
  void Insert(std::uint32_t id, int layer, const Aabb& box);
  void Remove(std::uint32_t id);
  /// Re-lists `id` for its new box, on its layer.
  void Update(std::uint32_t id, const Aabb& box);
  /// Moves a listed entry to another layer.
  void Relayer(std::uint32_t id, int layer, const Aabb& box);
  bool Contains(std::uint32_t id) const { return id < _layerOf.size() && _layerOf[id] != kNotListed; }

  /// Calls visit(id) once for every entry on a layer of `layers` whose cells meet `box`.
  template <class F>
  void Query(const Aabb& box, LayerMask layers, F&& visit) {
    for (std::uint32_t bits = layers.Value & _used; bits != 0; bits &= bits - 1)
      _grids[static_cast<std::size_t>(__builtin_ctz(bits))]->Query(box, visit);
  }

 private:
  static int Clamped(int layer) { return layer & (Layers::Count - 1); }
  SpatialGrid& GridOf(int layer);

  float _cellSize;
  int _bucketBits;
  std::array<std::unique_ptr<SpatialGrid>, Layers::Count> _grids;  // made when a layer is first used
  std::uint32_t _used = 0;                                          // layers with a grid
  std::vector<int> _layerOf;                                        // by entry; kNotListed when out
};

}  // namespace hopscape::physics_detail
