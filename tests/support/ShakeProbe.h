#pragma once
// WatchShake: follows a camera shake frame by frame. A shake moves the shaker around its rest
// point (its parent's origin) by at most its intensity on each axis, shrinking to nothing, and
// puts it back exactly at rest when its time is over; so the largest offset seen bounds the
// intensity and the last frame off the rest point tells its length.

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "support/TestWorld.h"

namespace hopscape::testing {

struct ShakeSeen {
  /// Largest offset on any axis, world units.
  float Peak = 0;
  /// Seconds after the watch began of the last frame that left the shaker off its rest point;
  /// negative when it never moved.
  double LastMoved = -1;
  /// Whether the shaker was at its rest point when the watch ended.
  bool AtRestAtTheEnd = false;
};

/// Steps `seconds` in frames of `step` and reports what `shaker` did.
inline ShakeSeen WatchShake(TestWorld& world, const GameObject& shaker, double seconds, double step = 1.0 / 60) {
  ShakeSeen seen;
  double elapsed = 0;
  while (elapsed < seconds - 1e-9) {
    world.Step(step);
    elapsed += step;
    const Vector3 p = shaker.GetTransform().LocalPosition();
    const float offset = std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    seen.Peak = std::max(seen.Peak, offset);
    if (offset > 0) seen.LastMoved = elapsed;
    seen.AtRestAtTheEnd = offset == 0;
  }
  return seen;
}

}  // namespace hopscape::testing
