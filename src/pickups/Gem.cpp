/*
 * Runs a gem's life from hand-out through pickup or expiry to its return to the pool. Enabling
 * starts two routines, one that makes it collectable after a delay and one that makes it bob.
 * Touching the player and running out of time both end in SelfDestructNow, which stops the tweens,
 * tells the streak manager and gives the object back. PoolDestroy then clears the flags and the
 * material copy for the next use.
 */
#include "pickups/Gem.h"

#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Waits.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tween/Tweens.h"
#include "round/Player.h"
#include "round/StreakManager.h"

namespace hopscape {

void Gem::Awake() { TrackSprite(); }

void Gem::TrackSprite() {
  // The sprite may be handed over after the gem woke up (built in code rather than loaded).
  if (MaterialTracker.Renderer() != nullptr) return;
  if (SpriteRenderer* sprite = Sprite.Get()) MaterialTracker = hopscape::MaterialTracker(*sprite);
}

void Gem::ClearFlags() {
  _selfDestructActivated = false;
  _pickupable = false;
  _timeInStreak = 0;
}

void Gem::PoolStart() {
  ClearFlags();
  ++_handOuts;
}

void Gem::OnEnable() {
  TrackSprite();
  StartCoroutine([this] { return BecomePickupable(); });
  StartCoroutine([this] { return StartBobbingAtEndOfFrame(); });
}

Task<void> Gem::BecomePickupable() {
  co_await WaitGameSeconds(DelayBeforePickupable);
  _pickupable = true;
}

Task<void> Gem::StartBobbingAtEndOfFrame() {
  // The hand-out places the gem after activating it: bob around where it ends up.
  co_await EndOfFrame();
  Transform& transform = GetTransform();
  // Each leg takes half of BobDuration, so going out and back takes all of it; the loop is endless
  // and runs until StopTweens kills it.
  Tweens::Move(transform, transform.Position() + BobOffset, BobDuration * 0.5f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

void Gem::StopTweens() {
  Tweens::KillTweensOf(GetTransform());
  if (SpriteRenderer* sprite = Sprite.Get(); sprite != nullptr && sprite->HasOwnMaterial())
    Tweens::KillTweensOf(sprite->GetMaterial());
}

// Keeps the player once found and looks again when the reference is empty, so a gem touched before
// a player exists can still be collected later.
bool Gem::LookUpPlayer() {
  if (_player) return true;
  LevelManager* level = LevelManager::Instance();
  Character* character = level != nullptr ? level->FirstPlayer() : nullptr;
  if (character == nullptr) return false;
  _playerChar = character;
  _player = character->GetComponent<hopscape::Player>();
  return _player.Alive();
}

void Gem::OnTriggerEnter2D(Collider2D& other) {
  if (!_pickupable || !LookUpPlayer()) return;
  // Compares the owning character, so a collider on a child of the player counts as well.
  if (other.GetGameObject().GetComponentInParent<Character>() != _playerChar.Get()) return;
  _player->ReceiveGem();
  SelfDestructNow();
}

void Gem::SelfDestructNow() {
  GameObject& object = GetGameObject();
  // A gem that is already inactive is left alone, which keeps it from being given back twice.
  if (!object.ActiveSelf()) return;
  StopTweens();
  if (StreakManager* streaks = StreakManager::Instance()) streaks->GemDestroyed(*this);
  // The marker names the pool the gem came from; with no marker or no living pool the object is
  // destroyed instead.
  const PooledObject* marker = GetComponent<PooledObject>();
  if (ObjectPool* pool = marker != nullptr ? marker->ObjectPool.Get() : nullptr) {
    pool->GiveBack(object);
  } else {
    Object::Destroy(&object);
  }
}

void Gem::StreakEnded() {
  // The flag lets one Expire routine run per use, however often this is called.
  if (_selfDestructActivated || !IsActiveAndEnabled()) return;
  _selfDestructActivated = true;
  StartCoroutine([this] { return Expire(); });
}

Task<void> Gem::Expire() {
  co_await WaitGameSeconds(_timeInStreak);
  if (hopscape::Animator* animator = Animator.Get()) animator->SetTrigger(DRAIN_TRIGGER);
  // The fade is taken out of the total: if DefaultSelfDestructTime were 3 and FADE_SECONDS 0.5,
  // the wait would be 2.5 and the fade would fill the rest.
  co_await WaitGameSeconds(DefaultSelfDestructTime - FADE_SECONDS);
  if (SpriteRenderer* sprite = Sprite.Get()) {
    const Tween fade = Tweens::MaterialColor(sprite->GetMaterial(), "_Color", _clear, FADE_SECONDS).SetEase(Ease::InQuad);
    const Task<void> faded = fade.AwaitCompletion();
    co_await faded;
  }
  // Giving back deactivates this object, which ends this routine; nothing may follow.
  SelfDestructNow();
}

void Gem::OverrideAnimator(const std::shared_ptr<const AnimatorController>& controller) {
  // A null controller leaves the current one in place.
  if (!controller) return;
  if (hopscape::Animator* animator = Animator.Get()) animator->SetController(controller);
}

void Gem::PoolDestroy() {
  ClearFlags();
  // Must come before UseOriginalMaterial, which destroys the material copy that a running fade is
  // still writing to.
  StopTweens();
  MaterialTracker.UseOriginalMaterial();
}

}  // namespace hopscape
