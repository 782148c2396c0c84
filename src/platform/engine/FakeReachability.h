#pragma once
// FakeReachability: a network switch for tests.

#include "platform/engine/Reachability.h"

namespace hopscape {

/// Reports whatever `Reachable` says (no network until a test says otherwise).
class FakeReachability final : public IReachability {
 public:
  explicit FakeReachability(bool reachable = false) : Reachable(reachable) {}
  bool IsReachable() const override { return Reachable; }

  bool Reachable;
};

}  // namespace hopscape
