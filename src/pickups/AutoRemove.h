#pragma once
// AutoRemove: the lifetime of a timed power-up accessory. Counting down, it checks the game clock
// every frame and expires its accessory when the time is up; it is switched off (and costs
// nothing) while it does not count.

#include <limits>

#include "cosmetics/RemovalTimer.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Accessory;

class AutoRemove final : public RemovalTimer, public IUpdate {
 public:
  /// The accessory it removes.
  Ref<hopscape::Accessory> Accessory;

  /// _endTime = now + Delay, and the timer switches on.
  void StartCountDown() override;
  /// _endTime = +infinity, and the timer switches off.
  void CancelRemoval() override;
  /// _endTime - now.
  float RemainingTime() const override;
  /// When the accessory expires, game-clock seconds; +infinity while not counting.
  float EndTime() const { return _endTime; }

  void Update() override;

 protected:
  void OnDisable() override;

 private:
  float _endTime = std::numeric_limits<float>::infinity();
};

}  // namespace hopscape
