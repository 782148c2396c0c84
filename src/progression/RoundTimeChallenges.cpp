/*
 * Five challenge models share one pattern: StartTracking runs the base set-up, reads Variant1 into
 * fields, then subscribes handlers that call IncrementProgress when an event fits. The parameters
 * are stored before Listen, so no handler runs on their defaults.
 */
#include "progression/RoundTimeChallenges.h"

#include "cosmetics/CosmeticType.h"
#include "cosmetics/Cosmetics.h"
#include "progression/IRoundClock.h"

namespace hopscape {

void DontJumpForXSeconds::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _seconds = Variant1AsInt();
  // With no jump yet the target counts from round second 0: for 10, ticks from 10 on score.
  _successTime = static_cast<float>(_seconds);
  Listen<PlayerJumpEvent, &DontJumpForXSeconds::OnJump>(this);
  Listen<TimerChangeEvent, &DontJumpForXSeconds::OnTick>(this);
}

void DontJumpForXSeconds::OnJump(const PlayerJumpEvent&) {
  // A jump at 4.5 with _seconds 10 moves the target to 14.5, so tick 15 is the next to count.
  _successTime = IRoundClock::Elapsed() + static_cast<float>(_seconds);
}

void DontJumpForXSeconds::OnTick(const TimerChangeEvent& event) {
  if (_successTime <= static_cast<float>(event.TimeSeconds)) IncrementProgress();
}

void JumpXTimes::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _airJumpsOnly = Variant1AsInt() == 1;
  Listen<PlayerJumpEvent, &JumpXTimes::OnJump>(this);
}

void JumpXTimes::OnJump(const PlayerJumpEvent& event) {
  if (_airJumpsOnly && event.IsGrounded) return;
  IncrementProgress();
}

void ReachXSecondsWithTrail::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _seconds = Variant1AsInt();
  Listen<TimerChangeEvent, &ReachXSecondsWithTrail::OnTick>(this);
}

void ReachXSecondsWithTrail::OnTick(const TimerChangeEvent& event) {
  // Equality, not >=, keeps later ticks of the round from counting again. The trail is checked at
  // this tick alone.
  if (event.TimeSeconds != _seconds) return;
  if (Cosmetics::GetEquippedItemId(CosmeticType::PlayerTrail) !=
      Cosmetics::GetDefaultCosmeticItemId(CosmeticType::PlayerTrail))
    IncrementProgress();
}

void ReachXSecondsYTimes::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _seconds = Variant1AsInt();
  Listen<TimerChangeEvent, &ReachXSecondsYTimes::OnTick>(this);
}

void ReachXSecondsYTimes::OnTick(const TimerChangeEvent& event) {
  if (event.TimeSeconds == _seconds) IncrementProgress();
}

void RockShadesBeforeXTime::StartTracking() {
  AbstractChallengeModel::StartTracking();
  _seconds = Variant1AsInt();
  Listen<RockShadesEvent, &RockShadesBeforeXTime::OnShades>(this);
}

void RockShadesBeforeXTime::OnShades(const RockShadesEvent&) {
  // Strictly before: exactly _seconds no longer counts.
  if (IRoundClock::Elapsed() < static_cast<float>(_seconds)) IncrementProgress();
}

}  // namespace hopscape
