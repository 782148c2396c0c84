#pragma once
// The challenge models that count gems, power-ups, worn accessories and gondolas.

#include <string>

#include "core/GameFlowState.h"
#include "core/GemEvent.h"
#include "core/GondolaEvents.h"
#include "core/PowerUpEvents.h"
#include "core/TimerChangeEvent.h"
#include "platform/engine/Ref.h"
#include "progression/AbstractChallengeModel.h"

namespace hopscape {

class AccessorySlot;

/// A round in which Variant1 gems were collected.
class CollectXGemsInARound final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "CollectXGemsInARound"; }

 protected:
  void StartTracking() override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  void OnGem(const GemEvent& event);
  int _gems = 0;
  int _gemsCollected = 0;
};

/// The power-up Variant1 names ("ScreenWipe" for the bison) starting.
class DeployXPowerUpYTimes final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "DeployXPowerUpYTimes"; }

 protected:
  void StartTracking() override;

 private:
  void OnPowerUp(const PowerUpTriggeredEvent& event);
  std::optional<std::string> _powerUp;
};

/// Any shades and the cape Variant1 names (an accessory's analytics id) worn together, checked
/// whenever a power-up starts or shades go on.
class WearAnyShadesAndXCape final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "WearAnyShadesAndXCape"; }

 protected:
  void StartTracking() override;

 private:
  void OnPowerUp(const PowerUpTriggeredEvent&) { Check(); }
  void OnShades(const RockShadesEvent&) { Check(); }
  void Check();
  std::optional<std::string> _capeType;
  Ref<AccessorySlot> _capeSlot;
  Ref<AccessorySlot> _shadesSlot;
};

/// Each round second from Variant1 seconds after the goat came above a gondola on, while it
/// stays there.
class StayOnGondolasXSeconds final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "StayOnGondolasXSeconds"; }

 protected:
  void StartTracking() override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  void OnZone(const GondolaTopZoneEvent& event);
  void OnTick(const TimerChangeEvent& event);
  int _seconds = 0;
  float _successTime = -1.0f;
};

/// A round in which the goat got on top of a gondola.
class ReachGondolasInXRounds final : public AbstractChallengeModel {
 public:
  std::string_view ModelName() const override { return "ReachGondolasInXRounds"; }

 protected:
  void StartTracking() override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  void OnSurface(const GondolaTopSurfaceEvent& event);
  bool _roundTracked = false;
};

}  // namespace hopscape
