/*
 * Sweeps tagged objects off the stage on request and cues a sound at two points of the game flow.
 * ResetLevel and DestroyAllEnemies both go through GiveBackTagged, which first lists the tag's
 * objects and then hands them to the pool one by one. The sounds run apart from that: OnGameFlow
 * picks a source with its delay, and PlayAfter plays it at once or through the PlayLater
 * coroutine.
 */
#include "round/LevelReset.h"

#include <string>
#include <vector>

#include "core/Events.h"
#include "core/HyperPool.h"
#include "core/SceneSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Waits.h"

namespace hopscape {

LevelReset* LevelReset::Instance() { return SceneSingleton<LevelReset>::Instance(); }

void LevelReset::Awake() {
  SceneSingleton<LevelReset>::Claim(*this, "LevelReset");
}

void LevelReset::OnDestroy() {
  SceneSingleton<LevelReset>::Release(*this);
}

void LevelReset::OnEnable() {
  _gameFlow = Svc::Get<Events>().Subscribe(Listener<GameFlowEvent>::Of<&LevelReset::OnGameFlow>(this));
}

void LevelReset::OnDisable() {
  _gameFlow.Reset();
}

void LevelReset::ResetLevel() {
  GiveBackTagged(EnemyTag);
  GiveBackTagged(DestroyOnRespawnTag);
}

void LevelReset::DestroyAllEnemies() { GiveBackTagged(EnemyTag); }

void LevelReset::GiveBackTagged(std::string_view tag) {
  // The refs are gathered before the first object goes back, so the walk does not lean on a live
  // search while objects leave the stage.
  std::vector<Ref<GameObject>> found;
  for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) found.emplace_back(object);
  // Leaving here keeps the missing-pool warning for sweeps that found something.
  if (found.empty()) return;

  HyperPool* pool = HyperPool::Instance();
  if (!pool)
    Log::Warning("LevelReset: no HyperPool on the stage; destroying " + std::to_string(found.size()) +
                 " objects tagged " + std::string(tag));
  for (const Ref<GameObject>& ref : found) {
    GameObject* object = ref.Get();
    // One given back earlier in the walk may have taken this one along (a tagged child).
    if (!object || !object->ActiveInHierarchy()) continue;
    if (pool)
      pool->GiveBack(*object);
    else
      Object::Destroy(object);
  }
}

void LevelReset::OnGameFlow(const GameFlowEvent& e) {
  switch (e.CurrentState) {
    case GameFlowState::DeathStart: PlayAfter(DeathAudio, DeathAudioDelay); break;
    case GameFlowState::SpawnComplete: PlayAfter(RespawnAudio, RespawnAudioDelay); break;
    default: break;
  }
}

void LevelReset::PlayAfter(const Ref<AudioSource>& source, float delay) {
  if (!source) return;
  if (delay > 0) {
    // The coroutine outlives this call, so it carries its own copy of the Ref, which PlayLater
    // checks again after the wait.
    Ref<AudioSource> later = source;
    StartCoroutine([this, later, delay] { return PlayLater(later, delay); });
  } else {
    source->Play();
  }
}

// Real time: a sound keeps its cue while game time is slowed or stopped.
Task<void> LevelReset::PlayLater(Ref<AudioSource> source, float delay) {
  co_await WaitRealSeconds(delay);
  if (AudioSource* s = source.Get()) s->Play();
}

}  // namespace hopscape
