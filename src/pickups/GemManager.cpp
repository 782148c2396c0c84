/*
 * Keeps the stage's gem economy: pooled gems go out, collected gems come in as counts, and rewards
 * go onto the goat. Two counts run side by side, a total for the round and one towards the next
 * mystery box; AddOne raises both, and the SpawnStart game flow event clears them through Reset.
 * The equipped gem skin is loaded once at Start and becomes a shared animator override when the
 * first suitable gem is spawned. ApplyReward is independent of the counts and handles each part of
 * a reward by itself, so a missing part does not hold up the others.
 */
#include "pickups/GemManager.h"

#include <algorithm>
#include <cctype>

#include "core/GameFlowState.h"
#include "core/GemEvent.h"
#include "core/ObjectPool.h"
#include "core/PowerUpEvents.h"
#include "core/ResourceCache.h"
#include "core/SceneSingleton.h"
#include "core/Svc.h"
#include "cosmetics/Accessorizer.h"
#include "cosmetics/Accessory.h"
#include "cosmetics/Cosmetics.h"
#include "pickups/AutoRemove.h"
#include "pickups/Gem.h"
#include "pickups/GemReward.h"
#include "pickups/MysteryBox.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Character.h"
#include "platform/character/FeedbackPlayer.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "progression/StatTracker.h"
#include "round/Announcer.h"
#include "round/Player.h"

namespace hopscape {

namespace {

bool Blank(std::string_view text) {
  // Empty text counts as blank too, since all_of is true over nothing. The unsigned char parameter
  // matters because isspace is undefined for negative char values.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

Accessorizer* PlayerAccessorizer() {
  LevelManager* level = LevelManager::Instance();
  Character* character = level != nullptr ? level->FirstPlayer() : nullptr;
  const Player* player = character != nullptr ? character->GetComponent<Player>() : nullptr;
  return player != nullptr ? player->Accessorizer.Get() : nullptr;
}

}  // namespace

// The cast gives null both when there is no gem keeper and when the current one is of another
// type, so callers have one case to check.
GemManager* GemManager::Instance() { return dynamic_cast<GemManager*>(GemDrops::Instance()); }

void GemManager::OnEnable() {
  _gameFlow = Svc::Get<Events>().Subscribe(Listener<GameFlowEvent>::Of<&GemManager::OnGameFlow>(this));
}

void GemManager::OnDisable() { _gameFlow.Reset(); }

void GemManager::Start() {
  LoadGemSkin();
}

void GemManager::LoadGemSkin() {
  const std::string resource = Cosmetics::GetEquippedResource(CosmeticType::GemSkin);
  if (resource.empty() || resource == Cosmetics::DEFAULT_RESOURCE) return;
  const std::string path = std::string(GEM_SKIN_FOLDER) + resource;
  // With no frames found the list stays empty, and SpawnPickup then never builds an override.
  _gemSkinFrames = Svc::Get<ResourceCache>().GetResources<Sprite>(path);
  if (_gemSkinFrames.empty()) Log::Warning("GemManager: no gem skin at " + path + "; the gems keep their own look");
}

void GemManager::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState == GameFlowState::SpawnStart) Reset();
}

void GemManager::Reset() {
  _totalGemCount = 0;
  _rewardGemCount = 0;
  if (hopscape::MysteryBox* box = MysteryBox.Get()) box->Disappear();
}

StreakGem* GemManager::SpawnGem(Transform& location) { return SpawnPickup(location); }

Gem* GemManager::SpawnPickup(Transform& location) {
  ObjectPool* pool = GemPool.Get();
  GameObject* object = pool != nullptr ? pool->Get() : nullptr;
  if (object == nullptr) {
    // Only a missing pool is logged; a pool that hands out nothing makes the spawn return null
    // silently.
    if (pool == nullptr) Log::Error("GemManager has no gem pool to spawn from");
    return nullptr;
  }
  Gem* gem = object->GetComponent<Gem>();
  if (gem == nullptr) {
    Log::Error("GemManager: " + object->Name() + " is not a gem");
    pool->GiveBack(*object);
    return nullptr;
  }
  Transform& transform = object->GetTransform();
  const Vector3 at = location.Position();
  // Takes x and y from the location but keeps the gem's own depth. The move comes before
  // SetActive, so whatever enabling starts already finds the gem in place.
  transform.SetPosition({at.x, at.y, transform.Position().z});
  object->SetActive(true);
  // Built once and shared by all later gems. A gem without a controller leaves it unset, and the
  // next spawn tries again.
  if (!_gemSkinFrames.empty() && !_gemAnimOverride) {
    const Animator* animator = gem->Animator.Get();
    const std::shared_ptr<const AnimatorController> base = animator != nullptr ? animator->Controller() : nullptr;
    if (base) {
      AnimatorOverrideDef skin{.Name = base->Name() + " (gem skin)"};
      // Every state of the base controller gets the same skin frames, so the skin shows whichever
      // state plays.
      for (const AnimatorController::State& state : base->States()) skin.States.push_back({.State = state.Name, .Frames = _gemSkinFrames});
      _gemAnimOverride = AnimatorController::Override(base, std::move(skin));
    }
  }
  gem->OverrideAnimator(_gemAnimOverride);
  return gem;
}

void GemManager::AddOne() {
  ++_totalGemCount;
  ++_rewardGemCount;
  if (FeedbackPlayer* feedbacks = CollectFeedbacks.Get()) feedbacks->PlayFeedbacks();
  GemEvent gemEvent;
  gemEvent.Slot = _rewardGemCount;
  Svc::Get<Events>().Dispatch(gemEvent);
  // Checked after the dispatch, so listeners see the full count: with a reward at 5, the fifth gem
  // is sent as Slot 5 and only then does the count return to 0.
  if (_rewardGemCount == GemCountForReward) {
    if (hopscape::MysteryBox* box = MysteryBox.Get()) box->Appear();
    _rewardGemCount = 0;
  }
  StatTracker::IncrementInt(StatTracker::GEMS_COLLECTED, 1);
}

void GemManager::ApplyReward(const GemReward& reward) {
  Log::Info("Applying award " + reward.Announcement);
  if (reward.Accessory != nullptr) PutOnAccessory(reward);
  if (!Blank(reward.Announcement))
    if (Announcer* announcer = Announcer::Instance()) announcer->Announce(reward.Announcement, 1, -1);
  if (AudioSource* audio = reward.AudioSource.Get()) audio->Play();
  if (!Blank(reward.PowerupEvent)) {
    PowerUpTriggerRequestEvent request;
    request.PowerupName = reward.PowerupEvent;
    Svc::Get<Events>().Dispatch(request);
  }
  StatTracker::IncrementInt(StatTracker::POWERUPS_USED, 1);
}

void GemManager::PutOnAccessory(const GemReward& reward) {
  Accessorizer* accessorizer = PlayerAccessorizer();
  const std::optional<AccessorySlotType> type = Accessory::IdealSlotTypeOf(*reward.Accessory);
  AccessorySlot* slot = accessorizer != nullptr && type ? accessorizer->GetSlot(*type) : nullptr;
  if (slot == nullptr) {
    Log::Warning("GemManager: the goat has no slot for " + reward.Accessory->Name());
    return;
  }
  // An accessory already worn is not detached first; a different one has to leave the slot before
  // the new one is attached.
  if (slot->HasAnyAccessoryAttached() && !slot->HasAccessoryAttached(reward.Accessory)) slot->DetachAccessory(/*animate=*/true);
  const float duration = reward.Duration;
  // The duration is captured by value, so the callback does not depend on the reward still
  // existing when it runs.
  slot->AttachAccessory(reward.Accessory, [duration](AccessorySlot&, Accessory& accessory) {
    if (RemovalTimer* timer = accessory.AutoRemover.Get()) {
      timer->Delay = duration;
      timer->StartCountDown();
    }
  });
}

}  // namespace hopscape
