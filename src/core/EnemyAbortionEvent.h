#pragma once
// Published by a portal whose creep died before it had fully come out (a stomp mid-dissolve).

#include "core/EnemyType.h"
#include "core/Events.h"

namespace hopscape {

/// A creep was killed while still materialising; its spawn was called off.
struct EnemyAbortionEvent : ITinloomEvent {
  hopscape::EnemyType EnemyType = EnemyType::None;
};

}  // namespace hopscape
