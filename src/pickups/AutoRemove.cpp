/*
 * Turns Delay into a deadline on the game clock, which Update and RemainingTime both measure
 * against.
 */
#include "pickups/AutoRemove.h"

#include "cosmetics/Accessory.h"
#include "platform/engine/Clock.h"

namespace hopscape {

namespace {
float Now() { return static_cast<float>(Clock::Main().GameTime()); }
constexpr float NEVER = std::numeric_limits<float>::infinity();
}  // namespace

void AutoRemove::StartCountDown() {
  // Started at game time 100 with Delay 30, the deadline is 130; starting again replaces it and
  // does not add to it.
  _endTime = Now() + Delay;
  SetEnabled(true);
}

void AutoRemove::CancelRemoval() {
  _endTime = NEVER;
  SetEnabled(false);
}

float AutoRemove::RemainingTime() const { return _endTime - Now(); }

void AutoRemove::OnDisable() { _endTime = NEVER; }

void AutoRemove::Update() {
  if (Now() < _endTime) return;
  // Off first: expiring detaches the accessory, which cancels this timer again.
  SetEnabled(false);
  if (hopscape::Accessory* accessory = Accessory.Get()) accessory->Expire();
}

}  // namespace hopscape
