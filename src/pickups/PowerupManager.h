#pragma once
// PowerupManager: turns power-up requests into the bison stampede, and reports every power-up the
// goat puts on or loses (and the stampede) to the event bus and to analytics.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace hopscape {

class Accessorizer;
class EnemySpawnLocation;
struct AccessorySlotChange;
struct PowerUpTriggerRequestEvent;

class PowerupManager final : public Component {
 public:
  /// What PowerUpTriggeredEvent and the analytics call the stampede.
  static constexpr std::string_view SCREEN_WIPE_EVENT_NAME = "ScreenWipe";
  /// The request name that calls the stampede.
  static constexpr std::string_view BISON_REQUEST = "Bison";

  /// The stage's power-up manager, or null.
  static PowerupManager* Instance();

  /// Where the bison's portal opens.
  Ref<EnemySpawnLocation> BisonSpawner;

  /// Opens the bison's portal and reports the stampede.
  void SpawnBison();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void OnPowerUpRequested(const PowerUpTriggerRequestEvent& request);
  void OnAttached(const AccessorySlotChange& change);
  void OnDetached(const AccessorySlotChange& change);
  static void SendAnalytics(std::string_view eventName, std::string_view type);

  Ref<Accessorizer> _playerAccessorizer;
  bool _started = false;
  Subscription _requests;
  Subscription _attached;
  Subscription _detached;
};

}  // namespace hopscape
