/*
 * Runs the set piece as a chain of timed steps around one flag, MemeTriggered. StartMeme switches
 * off input, screens and bounds, slows the game and starts HandOver, which waits, then passes the
 * goat to the flight's controller. RegainControl undoes the switches, at the end of the flight or
 * from HandOver when there is nothing to fly. The waits are in real seconds because the game is
 * slowed meanwhile, and objects used after a wait are checked or looked up again, since they may
 * be gone by then.
 */
#include "pickups/MemeTrigger.h"

#include "backend/AnalyticsEvent.h"
#include "cosmetics/AudioManager.h"
#include "pickups/MemeController.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/character/TimeScaleEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Waits.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "round/HUDView.h"
#include "round/LevelReset.h"
#include "round/TrackingCamera.h"
#include "spawning/EnemySpawnLocation.h"
#include "spawning/SpawnScript.h"

namespace hopscape {

namespace {

// This reader and the writer below let Tweens::Value animate a source's volume in PlayTune.
struct SourceVolume {
  float operator()(AudioSource& s) const { return s.Volume(); }
};
struct SetSourceVolume {
  void operator()(AudioSource& s, float v) const { s.SetVolume(v); }
};

// Null while no controller is loaded, which callers treat as having no flight; with several
// loaded, the first one found is used.
MemeController* FindController() {
  const std::vector<MemeController*> found = Object::FindObjectsOfType<MemeController>();
  return found.empty() ? nullptr : found.front();
}

void SetSkipSpawns(bool skip) {
  if (SpawnScript* script = SpawnScript::Instance()) script->SkipSpawns = skip;
}

void ShowScreens(const Ref<GameObject>& mainUI, bool show) {
  if (HUDView* hud = HUDView::Instance()) hud->Show(show);
  if (GameObject* ui = mainUI.Get()) ui->SetActive(show);
}

}  // namespace

void MemeTrigger::OnTriggerEnter2D(Collider2D&) { StartMeme(); }

// After a normal end this does nothing, because RegainControl has already cleared MemeTriggered.
void MemeTrigger::OnDestroy() {
  // A stage unloaded mid-meme must not leave the game crawling or the display awake.
  if (!MemeTriggered) return;
  TimeScaleEvents::Trigger({TimeScaleMethod::Reset});
  Screen::SetNeverSleep(false);
  Input::Current().SetDetectionEnabled(true);
}

void MemeTrigger::StartMeme() {
  if (MemeTriggered) return;
  AnalyticsEvent("Game_MemeTriggered").Send();
  MemeTriggered = true;
  Input::Current().SetDetectionEnabled(false);
  ShowScreens(MainUI, false);
  TimeScaleEvents::Trigger({TimeScaleMethod::For, SLOW_MOTION_SCALE, 0});

  // The flight leaves the stage's box: neither the fall limit nor the camera's bounds apply.
  if (LevelManager* level = LevelManager::Instance()) {
    // Saved before it is switched off, so that RegainControl can put back the level's own setting.
    // The guard at the top keeps a second touch from saving the false written here.
    _levelBoundsWereUsed = level->UsesLevelBounds();
    level->SetUseLevelBounds(false);
  }
  if (TrackingCamera* camera = TrackingCamera::Instance()) {
    camera->RestrictToBounds = false;
    camera->UseCamOffset = false;
  }

  if (AudioManager* audio = AudioManager::Instance()) audio->FadeoutBGM(MUSIC_FADE_SECONDS);
  PlayTune();
  Screen::SetNeverSleep(true);

  // A flight scene that is already loaded is used as it is, so no second copy brings in a second
  // controller. HandOver does not wait for the load: it looks for the controller after its own
  // delay and gives control back if there is none.
  if (World::Current().Scenes().GetSceneByName(MEME_SCENE) == nullptr) LoadMemeScene();
  _handOver = StartCoroutine([this] { return HandOver(); });
}

void MemeTrigger::PlayTune() {
  AudioSource* tune = StartSource.Get();
  if (tune == nullptr) return;
  tune->Stop();
  // Silent before Play, so the tune is not heard at its old volume before the fade sets in. The
  // fade runs in real time; in game time at scale 0.1 its 0.5 seconds would take 5.
  tune->SetVolume(0);
  tune->Play();
  Tweens::Value(*tune, SourceVolume{}, SetSourceVolume{}, 1.0f, MUSIC_FADE_SECONDS)
      .SetEase(Ease::Linear)
      .SetTimeBase(TimeBase::Real);
}

// Static and free of members, so it does not depend on the trigger living until the load ends.
Task<void> MemeTrigger::LoadMemeScene() {
  const AsyncOperation load = World::Current().Scenes().LoadSceneAsync(std::string(MEME_SCENE), LoadSceneMode::Additive);
  Task<bool> done = load.GetTask();
  co_await done;
  if (done.Result())
    Log::Info("Meme Scene finished loading.");
  else
    Log::Error("MemeTrigger: the scene " + std::string(MEME_SCENE) + " did not load");
}

Task<void> MemeTrigger::HandOver() {
  const Ref<MemeTrigger> self = this;
  // At scale 0.1 these 9.05 real seconds are only about 0.9 game seconds; a wait in game time
  // would last some 90 real seconds.
  co_await WaitRealSeconds(HANDOVER_SECONDS);
  if (!self) co_return;
  MemeController* controller = FindController();
  const LevelManager* level = LevelManager::Instance();
  const Character* goat = level != nullptr ? level->FirstPlayer() : nullptr;
  if (controller == nullptr || goat == nullptr || goat->IsDead()) {
    // Nothing to fly (no flight scene, or the round ended in the slow motion): give control back.
    if (controller == nullptr) Log::Error("MemeTrigger: no MemeController in the scene " + std::string(MEME_SCENE));
    // RegainControl leaves the time scale alone, so the slow motion has to be ended here.
    TimeScaleEvents::Trigger({TimeScaleMethod::Reset});
    // Shows the HUD again, so it has to run before the HUD is hidden for a dead goat.
    RegainControl();
    // The round-end screens hid the HUD for themselves.
    if (goat != nullptr && goat->IsDead())
      if (HUDView* hud = HUDView::Instance()) hud->Show(false);
    co_return;
  }
  controller->MemeTrigger = this;
  if (TrackingCamera* camera = TrackingCamera::Instance())
    camera->ZoomInAndOut(MemeController::ZOOM_IN_SIZE, controller->ZoomOutSize, 0.4f, 0);

  co_await WaitRealSeconds(BEGIN_SECONDS);
  if (!self) co_return;
  controller = FindController();
  if (controller == nullptr) {
    TimeScaleEvents::Trigger({TimeScaleMethod::Reset});
    RegainControl();
    co_return;
  }
  // Set again because the controller was looked up afresh after the wait and need not be the same
  // object.
  controller->MemeTrigger = this;
  controller->Begin();
  if (LevelReset* reset = LevelReset::Instance()) reset->ResetLevel();
  // Stays on for the whole flight; RegainControl switches it off.
  SetSkipSpawns(true);
}

void MemeTrigger::PrepareForRegainControl() { _finalSpawn = StartCoroutine([this] { return FinalSpawn(); }); }

Task<void> MemeTrigger::FinalSpawn() {
  const Ref<MemeTrigger> self = this;
  // The goat's last path takes 8 game seconds, so at normal speed the creep comes out about half a
  // second before that path ends.
  co_await WaitRealSeconds(FINAL_SPAWN_SECONDS);
  if (!self) co_return;
  if (EnemySpawnLocation* location = LastEnemySpawn.Get())
    location->Spawn(false, FacingDirection::Right, 0);
  else
    Log::Warning("MemeTrigger: no LastEnemySpawn is set; no creep greets the goat");
}

// Also called when the flight never began, so each object is checked and may be missing.
void MemeTrigger::RegainControl() {
  if (GameObject* helper = HelperPlatform.Get()) helper->SetActive(false);
  if (AudioManager* audio = AudioManager::Instance()) audio->FadeinBGM(MUSIC_FADE_SECONDS);
  if (AudioSource* tune = StartSource.Get()) {
    // A fade still running would go on writing the volume after the stop.
    Tweens::KillTweensOf(*tune);
    tune->Stop();
  }
  if (TrackingCamera* camera = TrackingCamera::Instance()) {
    // Unlike the level's bounds, these two are not saved beforehand: both come back as true.
    camera->RestrictToBounds = true;
    camera->UseCamOffset = true;
  }
  if (LevelManager* level = LevelManager::Instance()) level->SetUseLevelBounds(_levelBoundsWereUsed);
  if (HUDView* hud = HUDView::Instance()) hud->Show(true);
  SetSkipSpawns(false);
  Input::Current().SetDetectionEnabled(true);
  if (GameObject* ui = MainUI.Get()) ui->SetActive(true);
  Screen::SetNeverSleep(false);
  // Cleared last: until here a new touch is ignored, and from here on OnDestroy has nothing to
  // undo.
  MemeTriggered = false;
}

}  // namespace hopscape
