#pragma once
// LayeredGrid: the broadphase split by collision layer, and within a layer into solid colliders
// and triggers, one spatial grid for each in use. A query names the layers and kinds it wants,
// so a platform cast passes a crowd of creeps' hit boxes without visiting them, and the trigger
// pass looks only among the triggers of the layers a collider can meet. Entries visit once each,
// in no particular order, as in a single grid.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Layers.h"
#include "platform/physics/detail/SpatialGrid.h"

namespace hopscape::physics_detail {

/// Which colliders a query visits besides their layer.
struct ColliderKinds {
  bool Solids = true;
  bool Triggers = true;
};

class LayeredGrid {
 public:
  /// Each part's grid: cells of `cellSize` world units, 2^`bucketBits` hash buckets.
  LayeredGrid(float cellSize, int bucketBits) : _cellSize(cellSize), _bucketBits(bucketBits) {}

  /// Lists entry `id` on `layer` (0 to 31) as a trigger or not, with `box`; an entry listed
  /// before moves.
  void Insert(std::uint32_t id, int layer, bool trigger, const Aabb& box);
  void Remove(std::uint32_t id);
  /// Re-lists `id` for its new box, where it is listed.
  void Update(std::uint32_t id, const Aabb& box);
  /// Moves a listed entry to another layer or kind; nothing if it is there already.
  void Relist(std::uint32_t id, int layer, bool trigger, const Aabb& box);
  bool Contains(std::uint32_t id) const { return id < _partOf.size() && _partOf[id] != NOT_LISTED; }

  /// Calls visit(id) once for every entry of those kinds on a layer of `layers` whose cells meet
  /// `box` (a superset of the overlaps).
  template <class F>
  void Query(const Aabb& box, LayerMask layers, ColliderKinds kinds, F&& visit) {
    // Every part has the same cells: the box's are found once for all of them.
    SpatialGrid::CellRange cells{};
    bool known = false;
    const auto ask = [&](SpatialGrid* grid) {
      if (!grid) return;
      if (!known) cells = grid->Range(box), known = true;
      grid->QueryCells(cells, visit);
    };
    for (std::uint32_t bits = layers.Value & _usedLayers; bits != 0; bits &= bits - 1) {
      const auto part = static_cast<std::size_t>(2 * std::countr_zero(bits));
      if (kinds.Solids) ask(_grids[part].get());
      if (kinds.Triggers) ask(_grids[part + 1].get());
    }
  }

 private:
  static constexpr int NOT_LISTED = -1;
  static int PartOf(int layer, bool trigger) { return 2 * (layer & (Layers::COUNT - 1)) + (trigger ? 1 : 0); }
  SpatialGrid& Grid(int part);

  float _cellSize;
  int _bucketBits;
  std::array<std::unique_ptr<SpatialGrid>, 2 * Layers::COUNT> _grids;  // made when first used
  std::uint32_t _usedLayers = 0;                                        // layers with a grid
  std::vector<int> _partOf;                                             // by entry; NOT_LISTED when out
};

}  // namespace hopscape::physics_detail
