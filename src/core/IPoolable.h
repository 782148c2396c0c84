#pragma once
// IPoolable: for components that must reset themselves when a pool hands their object out or
// takes it back (creeps heal, portals stop their tweens, gems clear their flags).

namespace hopscape {

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  /// The object is being handed out. It is still inactive here, and may never have been active,
  /// so this can run before the component's Awake.
  virtual void PoolStart() = 0;
  /// The object has been given back: it is already inactive and under its pool.
  virtual void PoolDestroy() = 0;
};

}  // namespace hopscape
