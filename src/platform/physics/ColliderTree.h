#pragma once
// ColliderTree: which colliders are on an object's tree, as Physics2D::SyncTransforms found them;
// kept by a caller that reads the same tree again and again, and found again when colliders or
// parents have changed since.

#include <cstdint>
#include <vector>

namespace hopscape {

class Physics2D;

struct ColliderTree {
  struct Entry {
    std::uint32_t Proxy;
    std::uint8_t Depth;  // 0 on the root, 1 on a child of it, 2 deeper
  };
  std::vector<Entry> Colliders;
  const Physics2D* Owner = nullptr;
  std::uint64_t Links = 0, Hierarchy = 0;  // the versions they were found at
};

}  // namespace hopscape
