#pragma once
// The challenge models that count jumps and round seconds.

#include <optional>
#include <string>

#include "core/PlayerEvents.h"
#include "core/PowerUpEvents.h"
#include "core/TimerChangeEvent.h"
#include "progression/AbstractChallengeModel.h"

namespace hopscape {

/// Each round second from Variant1 seconds after the last jump on, until the next jump. The
/// target carries over between rounds.
class DontJumpForXSeconds final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "DontJumpForXSeconds"; }

 protected:
  void StartTracking() override;

 private:
  void OnJump(const PlayerJumpEvent& event);
  void OnTick(const TimerChangeEvent& event);
  int _seconds = 0;
  float _successTime = 0;
};

/// A jump; only air jumps when Variant1 is 1.
class JumpXTimes final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "JumpXTimes"; }

 protected:
  void StartTracking() override;

 private:
  void OnJump(const PlayerJumpEvent& event);
  bool _airJumpsOnly = false;
};

/// A round reaching Variant1 seconds with a trail other than the default one equipped.
class ReachXSecondsWithTrail final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "ReachXSecondsWithTrail"; }

 protected:
  void StartTracking() override;

 private:
  void OnTick(const TimerChangeEvent& event);
  int _seconds = 0;
};

/// A round reaching Variant1 seconds.
class ReachXSecondsYTimes final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "ReachXSecondsYTimes"; }

 protected:
  void StartTracking() override;

 private:
  void OnTick(const TimerChangeEvent& event);
  int _seconds = 0;
};

/// Shades put on before Variant1 round seconds (also while no round runs).
class RockShadesBeforeXTime final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "RockShadesBeforeXTime"; }

 protected:
  void StartTracking() override;

 private:
  void OnShades(const RockShadesEvent& event);
  int _seconds = 0;
};

}  // namespace hopscape
