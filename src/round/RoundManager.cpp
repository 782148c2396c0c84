/*
 * Turns flow events into a loop of coroutines. LevelStart runs LevelStartRoutine, which goes on to
 * StartNewRound and from there to RespawnRoutine, where the goat is put in play. DeathStart runs
 * DeathRoutine, which closes the round and comes back to StartNewRound. The routines hold a Ref to
 * the manager and check it after a wait before they touch its members, because the stage may be
 * gone by then. Timer, camera, HUD and screens are optional, and a null one is skipped.
 */
#include "round/RoundManager.h"

#include <chrono>
#include <cmath>

#include "backend/AnalyticsEvent.h"
#include "core/DateTimeExtensions.h"
#include "core/Events.h"
#include "core/GameFlowState.h"
#include "core/HyperPool.h"
#include "core/PlayerEvents.h"
#include "core/RoundEvents.h"
#include "core/SceneSingleton.h"
#include "core/TaskExt.h"
#include "cosmetics/CosmeticEquipEvent.h"
#include "cosmetics/Cosmetics.h"
#include "platform/character/Character.h"
#include "platform/character/Checkpoint.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Waits.h"
#include "platform/engine/World.h"
#include "progression/DailyChallenges.h"
#include "progression/StatTracker.h"
#include "round/CollisionManager.h"
#include "round/GameFlowManager.h"
#include "round/GemDrops.h"
#include "round/HUDView.h"
#include "round/LevelReset.h"
#include "round/TimeTracker.h"
#include "round/TrackingCamera.h"

namespace hopscape {

namespace {
constexpr std::string_view MAIN_SCENE = "Main";

Character* FirstPlayer() {
  LevelManager* level = LevelManager::Instance();
  return level != nullptr ? level->FirstPlayer() : nullptr;
}

void GoToState(GameFlowState state) { Svc::Get<GameFlowManager>().GoToState(state); }
}  // namespace

RoundManager* RoundManager::Instance() { return SceneSingleton<RoundManager>::Instance(); }

// RespawnRoutine stores the date, so this stays true until a round first gets that far; a tutorial
// left before then comes up again at the next level start.
bool RoundManager::IsFirstTimePlaying() { return Settings::Store().GetString(LAST_PLAY_KEY).empty(); }

void RoundManager::StorePlayDateLocally() {
  Settings::Store().SetString(LAST_PLAY_KEY, ToRoundTripString(std::chrono::system_clock::now()));
}

void RoundManager::Awake() {
  SceneSingleton<RoundManager>::Claim(*this, "RoundManager");
  // Made before the subscriptions, because the round routines use it without a null check.
  _cloudRoundManager = std::make_unique<hopscape::CloudRoundManager>(*this);
  Events& events = Svc::Get<Events>();
  _gameFlow = events.Subscribe(Listener<GameFlowEvent>::Of<&RoundManager::OnGameFlow>(this));
  _cosmeticEquip = events.Subscribe(Listener<CosmeticEquipEvent>::Of<&RoundManager::OnCosmeticEquip>(this));
  _resetter = GetComponent<LevelReset>();
  _collisionManager = GetComponent<CollisionManager>();
}

void RoundManager::OnDestroy() {
  _gameFlow.Reset();
  _cosmeticEquip.Reset();
  SceneSingleton<RoundManager>::Release(*this);
}

void RoundManager::OnApplicationPause(bool paused) { _cloudRoundManager->OnApplicationPause(paused); }

void RoundManager::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState == GameFlowState::DeathStart) {
    // Sent before DeathRoutine starts, thus before the timer is stopped and _isCurrentlyPlaying is
    // cleared.
    Svc::Get<Events>().Dispatch(PlayerDeathEvent{});
    StartCoroutine([this] { return DeathRoutine(); });
  } else if (event.CurrentState == GameFlowState::LevelStart) {
    StartCoroutine([this] { return LevelStartRoutine(); });
  }
}

// Equipping only sets the flag: a running round goes on undisturbed, and the next StartNewRound
// acts on it and clears it.
void RoundManager::OnCosmeticEquip(const CosmeticEquipEvent&) { _reloadSceneRequested = true; }

Task<void> RoundManager::LevelStartRoutine() {
  const Ref<RoundManager> self = this;
  AnalyticsEvent("Game_LevelStart").Send();
  // The goat stays inactive through the tutorial and the countdown; RespawnRoutine activates it
  // again.
  if (Character* player = FirstPlayer()) player->GetGameObject().SetActive(false);
  if (IRoundScreens* screens = MainUIController.Get(); screens != nullptr && IsFirstTimePlaying()) {
    const Task<bool> tutorial = screens->ShowTutorial();
    co_await tutorial.Done();
    if (!self) co_return;
  }
  const Task<void> round = StartNewRound();
  co_await round;
}

Task<void> RoundManager::StartNewRound() {
  const Ref<RoundManager> self = this;
  // This branch returns before a round is asked for, so the reload leaves no newly started round
  // behind. The scene loads when the camera has come to rest, or at once when there is no camera.
  if (_reloadSceneRequested) {
    _reloadSceneRequested = false;
    RestCamera([] { World::Current().Scenes().LoadScene(std::string(MAIN_SCENE)); });
    co_return;
  }
  // Both tasks are taken before either is awaited, so they can overlap: if one needs 2 seconds and
  // the other 3, the wait is then about 3, not 5. Without a pool a finished task takes its place.
  const Task<Round> round = _cloudRoundManager->StartNewRound();
  const Task<bool> pools = HyperPool::Instance() != nullptr ? HyperPool::Instance()->StartupTask() : FromResult(true);
  co_await round.Done();
  co_await pools.Done();
  if (!self) co_return;
  const Round started = round.Result();
  // The id is set first so that it is in place when Game_RoundStart is sent.
  AnalyticsEvent::SetGlobalString("round_id", started.ToString());
  AnalyticsEvent("Game_RoundStart")
      .AddBool("first_spawn_since_scene_loaded", _firstSpawnInSession)
      .AddBool("online", started.Online())
      .Send();
  // The flag belongs to this object, so it is true for its first round only and true again for the
  // manager of a freshly loaded scene.
  _firstSpawnInSession = false;
  const Task<void> respawn = RespawnRoutine();
  co_await respawn;
}

void RoundManager::RestCamera(std::function<void()> onRest) {
  TrackingCamera* camera = TrackingCamera::Instance();
  if (camera == nullptr) {
    // Callers with nothing to do at rest pass an empty function, and calling an empty
    // std::function throws.
    if (onRest) onRest();
    return;
  }
  Checkpoint* start = StartPoint.Get();
  camera->SetTarget(start != nullptr ? &start->GetTransform() : nullptr, false);
  camera->Relocate(CAMERA_REST_SECONDS, std::move(onRest));
}

void RoundManager::ShowCountdown(bool show) {
  for (const Ref<ICountdownText>& ref : {TextReady, TextSet, TextGo}) {
    ICountdownText* text = ref.Get();
    if (text == nullptr) continue;
    if (show) {
      text->ActivateThenFlyIn();
    } else {
      text->ReturnThenDeactivate();
    }
  }
}

Task<void> RoundManager::RespawnRoutine() {
  const Ref<RoundManager> self = this;
  if (!self) co_return;
  StorePlayDateLocally();
  if (CollisionManager* collisions = _collisionManager.Get()) collisions->ResetKillCount();
  if (LevelReset* resetter = _resetter.Get()) resetter->ResetLevel();
  RestCamera({});
  // The kill count and the level are reset before this state is announced, so whoever reacts to
  // SpawnStart meets a cleared stage.
  GoToState(GameFlowState::SpawnStart);

  ShowCountdown(true);
  // Game time, so the countdown holds while the game is paused.
  co_await WaitGameSeconds(COUNTDOWN_SECONDS);
  if (!self) co_return;
  ShowCountdown(false);

  LevelManager* level = LevelManager::Instance();
  Character* player = FirstPlayer();
  if (player != nullptr) {
    player->GetGameObject().SetActive(true);
    // A non-null player came from the LevelManager through FirstPlayer, so level needs no check of
    // its own here.
    if (const Checkpoint* checkpoint = level->CurrentCheckpoint()) player->GetTransform().SetPosition(checkpoint->Position());
  }
  if (level != nullptr) level->Respawn();
  if (TrackingCamera* camera = TrackingCamera::Instance(); camera != nullptr && player != nullptr)
    camera->SetTarget(&player->GetTransform(), true);
  // Set before SpawnComplete goes out, so code reacting to that state finds a round in play. The
  // timer starts only here, which keeps the countdown out of the round's time.
  _isCurrentlyPlaying = true;
  if (hopscape::TimeTracker* timer = TimeTracker.Get()) timer->StartTracking();
  if (HUDView* hud = HUDView::Instance()) {
    hud->Show(true);
    hud->Reset();
  }
  GoToState(GameFlowState::SpawnComplete);
}

Task<void> RoundManager::DeathRoutine() {
  const Ref<RoundManager> self = this;
  hopscape::TimeTracker* timer = TimeTracker.Get();
  // Stopped before anything reads it, so the average check, the analytics and the statistics all
  // work from the finished round's time.
  if (timer != nullptr) timer->StopTracking();
  if (TrackingCamera* camera = TrackingCamera::Instance()) camera->Shake(DEATH_SHAKE_INTENSITY, DEATH_SHAKE_SECONDS);
  const float lastRoundSeconds = timer != nullptr ? timer->LastRoundTimeElapsed() : 0.0f;
  // Has to run before RecordRoundEnd: it compares the round with the average stored before this
  // round is recorded.
  HandleDeath(lastRoundSeconds);
  _isCurrentlyPlaying = false;
  if (ISpawnScript* script = SpawnScript.Get()) script->StopScript();
  StatTracker::RecordRoundEnd(lastRoundSeconds);
  GoToState(GameFlowState::DeathComplete);

  const Task<bool> roundEnd = StartRoundEndUIFlow();
  co_await roundEnd.Done();
  if (!self) co_return;
  const Task<void> next = StartNewRound();
  co_await next;
}

void RoundManager::HandleDeath(float lastRoundSeconds) {
  // Rounding down puts the bar at whole seconds: an average of 41.8 gives 41, so a round of 41.5
  // sends the event and one of exactly 41 does not. The event carries the rounded average.
  const float average = std::floor(StatTracker::GetFloat(StatTracker::AVERAGE_TIME_SECONDS, 0.0f));
  if (lastRoundSeconds > average) {
    AverageScoreIncreaseEvent increase;
    increase.LastRoundScore = lastRoundSeconds;
    increase.PreviousAverageScore = average;
    Svc::Get<Events>().Dispatch(increase);
  }
  // The analytics read CurrentRound, so they go out before EndRound is called.
  SendDeathAnalytics();
  _cloudRoundManager->EndRound();
}

std::int32_t RoundManager::LastRoundTimeElapsedMS() const {
  const hopscape::TimeTracker* timer = TimeTracker.Get();
  return timer != nullptr ? timer->LastRoundTimeElapsedMS() : 0;
}

IRoundChallenges& RoundManager::RoundChallenges() const { return Svc::Get<DailyChallenges>(); }

bool RoundManager::RoundTimerTampered() const {
  const hopscape::TimeTracker* timer = TimeTracker.Get();
  return timer != nullptr && timer->WasTampered();
}

void RoundManager::SendDeathAnalytics() const {
  const hopscape::TimeTracker* timer = TimeTracker.Get();
  const CollisionManager* collisions = _collisionManager.Get();
  const GemDrops* gems = GemDrops::Instance();
  const Round* round = _cloudRoundManager->CurrentRound();
  AnalyticsEvent("Game_PlayerDeath")
      .AddFloat("time_elapsed", timer != nullptr ? static_cast<float>(timer->LastRoundTimeElapsedSeconds()) : 0.0f)
      .AddInt("kill_count", collisions != nullptr ? collisions->KillCount() : 0)
      .AddInt("gem_count", gems != nullptr ? gems->TotalGemCount() : 0)
      // The level comes from the player's profile, which this edition only has once signed in online.
      .AddInt("player_level", 0)
      .AddString("current_skin", Cosmetics::GetEquippedItemId(CosmeticType::PlayerSkin))
      .AddString("current_enemyskin", Cosmetics::GetEquippedItemId(CosmeticType::EnemySkin))
      .AddString("current_trail", Cosmetics::GetEquippedItemId(CosmeticType::PlayerTrail))
      .AddString("current_background", Cosmetics::GetEquippedItemId(CosmeticType::Background))
      .AddString("current_gemskin", Cosmetics::GetEquippedItemId(CosmeticType::GemSkin))
      .AddString("current_music", Cosmetics::GetEquippedItemId(CosmeticType::Music))
      .AddBool("online", round != nullptr && round->Online())
      .Send();
}

Task<bool> RoundManager::StartRoundEndUIFlow() {
  const Ref<RoundManager> self = this;
  const Task<void> pause = TaskExt::WaitForSeconds(ROUND_END_DELAY_SECONDS);
  co_await pause;
  if (self) {
    if (HUDView* hud = HUDView::Instance()) hud->Reset();
    if (IRoundScreens* screens = MainUIController.Get()) {
      const Task<bool> flow = screens->StartRoundEndUIFlow();
      co_await flow.Done();
    }
  }
  // True on every path, also without screens or when the manager went away during the pause; the
  // screens' own result is not passed on, so callers learn only that the wait is over.
  co_return true;
}

}  // namespace hopscape
