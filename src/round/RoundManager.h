#pragma once
// RoundManager: runs the rounds of the main stage. At the stage's level start it shows the
// tutorial to a first-time player and starts a round: the round is started on the backend (or
// made offline), the level cleared, the countdown played, the goat put in play and the timer
// started. At the goat's death it stops the round, records statistics and analytics, ends the
// round on the backend, hands over to the round-end screens and then starts the next round.
// A scene singleton of "Main", on the object that also holds the collision manager and the
// level reset.

#include <memory>
#include <string_view>

#include "backend/CloudRoundManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/tasks/Task.h"
#include "round/ICountdownText.h"
#include "round/IRoundPlay.h"
#include "round/IRoundScreens.h"
#include "round/ISpawnScript.h"

namespace hopscape {

class Checkpoint;
class CollisionManager;
class LevelReset;
class Template;
class TimeTracker;
struct CosmeticEquipEvent;
struct GameFlowEvent;

class RoundManager final : public Component, public ICloudRoundHost, public IRoundPlay {
 public:
  /// Settings key of the last round start's UTC time, in the round-trip form.
  static constexpr std::string_view LAST_PLAY_KEY = "LastPlay";
  /// Seconds of game time the countdown texts stay before the goat is put in play.
  static constexpr float COUNTDOWN_SECONDS = 1.0f;
  /// Seconds the camera takes to come to rest on the start point.
  static constexpr float CAMERA_REST_SECONDS = 0.5f;
  /// The camera shake at the goat's death: amplitude (world units) and seconds.
  static constexpr float DEATH_SHAKE_INTENSITY = 0.1f;
  static constexpr float DEATH_SHAKE_SECONDS = 0.5f;
  /// Real seconds between the death handling and the round-end screens.
  static constexpr float ROUND_END_DELAY_SECONDS = 1.0f;

  /// The stage's round manager, or null.
  static RoundManager* Instance();

  Ref<hopscape::TimeTracker> TimeTracker;
  /// The tutorial and the round-end screens.
  Ref<IRoundScreens> MainUIController;
  /// The offline-warning dialog shown when a round has to start offline.
  const Template* OfflineDialogResource = nullptr;
  /// The countdown texts; each flies in after its own delay.
  Ref<ICountdownText> TextReady;
  Ref<ICountdownText> TextSet;
  Ref<ICountdownText> TextGo;
  /// Where the camera rests between rounds.
  Ref<Checkpoint> StartPoint;
  /// The scripted spawns and random waves, stopped at the goat's death.
  Ref<ISpawnScript> SpawnScript;

  /// True while a round is in play.
  bool IsCurrentlyPlaying() const override { return _isCurrentlyPlaying; }
  /// The backend side of the rounds.
  hopscape::CloudRoundManager& CloudRoundManager() const { return *_cloudRoundManager; }
  /// Set when a cosmetic was equipped: the next round start reloads the stage instead.
  bool ReloadSceneRequested() const { return _reloadSceneRequested; }

  /// True when the device never stored a round start.
  static bool IsFirstTimePlaying();
  /// Stores now as the last round start.
  static void StorePlayDateLocally();

  /// Waits a second, then runs the round-end screens; true once they are left.
  Task<bool> StartRoundEndUIFlow();

  const Template* OfflineDialogTemplate() const override { return OfflineDialogResource; }
  std::int32_t LastRoundTimeElapsedMS() const override;
  bool RoundTimerTampered() const override;
  IRoundChallenges& RoundChallenges() const override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  void OnCosmeticEquip(const CosmeticEquipEvent& event);
  Task<void> LevelStartRoutine();
  Task<void> StartNewRound();
  Task<void> RespawnRoutine();
  Task<void> DeathRoutine();
  void HandleDeath(float lastRoundSeconds);
  void SendDeathAnalytics() const;
  void RestCamera(std::function<void()> onRest);
  void ShowCountdown(bool show);

  std::unique_ptr<hopscape::CloudRoundManager> _cloudRoundManager;
  Ref<LevelReset> _resetter;
  Ref<CollisionManager> _collisionManager;
  bool _isCurrentlyPlaying = false;
  bool _reloadSceneRequested = false;
  bool _firstSpawnInSession = true;
  Subscription _gameFlow;
  Subscription _cosmeticEquip;
};

}  // namespace hopscape
