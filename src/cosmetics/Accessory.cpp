/*
 * Runs one pooled accessory from being worn to going back to its pool. A slot reports attaching
 * and detaching through GotAttached and GotDetached, while damage and expiry come in through
 * TakeDamage and Expire, which both let go by way of DetachSelf. An animated detachment throws the
 * object off as debris and fades it before it is given back; a plain one gives it back at once.
 * Since copies are reused, the pool hooks undo what a wearer or a flight left on them. ReadSample
 * answers questions about a template from one of its copies.
 */
#include "cosmetics/Accessory.h"

#include <stdexcept>
#include <vector>

#include "core/HyperPool.h"
#include "core/ObjectPool.h"
#include "core/Rndm.h"
#include "platform/audio/AudioSource.h"
#include "cosmetics/AccessorySlot.h"
#include "cosmetics/RemovalTimer.h"
#include "platform/character/FeedbackPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tasks/Awaitables.h"
#include "platform/engine/Waits.h"
#include "platform/tween/Tweens.h"

namespace hopscape {

void Accessory::Awake() {
  CurrentHealth = MaxHealth;
  Renderer = GetGameObject().GetComponentInChildren<SpriteRenderer>(/*includeInactive=*/true);
  MaterialTracker = hopscape::MaterialTracker(GetGameObject());
  if (SpriteRenderer* renderer = Renderer.Get()) {
    // Taken before any fade has run, because FadeAway starts from this colour and PoolDestroy
    // restores the sorting layer kept below.
    _startColor = renderer->GetSharedMaterial().GetColor(MAT_COLOR);
    _wornSortingLayer = renderer->SortingLayerName();
  }
  _body = GetComponent<Rigidbody2D>();
  _collider = GetComponent<Collider2D>();
  ResetPhysics();
}

// Leaves the object upright, still and out of the simulation, so no spin or speed from an earlier
// flight reaches the next wearer.
void Accessory::ResetPhysics() {
  GetTransform().SetLocalRotation(Quaternion::Identity());
  if (Rigidbody2D* body = _body.Get()) {
    body->SetSimulated(false);
    body->SetAngularVelocity(0);
    body->SetVelocity({});
  }
  if (Collider2D* collider = _collider.Get()) collider->SetEnabled(false);
}

void Accessory::PoolStart() {
  CurrentHealth = MaxHealth;
  // A copy that once stood in for a used-up accessory is an ordinary one when handed out again.
  IsReplacement = false;
  ResetPhysics();
}

void Accessory::PoolDestroy() {
  ResetPhysics();
  // The fade ends at a clear colour, so without this a reused copy could come back invisible.
  MaterialTracker.UseOriginalMaterial();
  // Handed out again, it is worn, not debris: it draws in its wearer's band.
  if (SpriteRenderer* renderer = Renderer.Get()) renderer->SetSortingLayerName(_wornSortingLayer);
}

bool Accessory::TakeDamage(Damage& damage) {
  if (!AbsorbsDamage) return false;
  // With 3 health left, a hit of 5 gives up 3, passes 2 on to the next accessory and uses this one
  // up; a hit of 2 leaves 1 health and returns false.
  const int taken = std::min(damage.Amount, CurrentHealth);
  damage.Amount -= taken;
  CurrentHealth -= taken;
  if (CurrentHealth > 0) return false;
  DetachSelf(/*playDestructionFeedbacks=*/true);
  return true;
}

void Accessory::BuffAttack(Damage& damage) const { damage.Amount += AttackBuff; }

void Accessory::DetachSelf(bool playDestructionFeedbacks) {
  AccessorySlot* slot = Slot.Get();
  // GotDetached clears Slot, so a second call ends here and cannot attach a second replacement.
  if (!slot) return;
  // Detaching and the feedbacks run other code that may destroy the slot, so it is looked up again
  // through this reference before the replacement goes on.
  const Ref<AccessorySlot> slotRef(slot);
  slot->DetachAccessory(*this, /*animate=*/true);
  if (playDestructionFeedbacks)
    if (FeedbackPlayer* feedbacks = DestructionFeedbacks.Get()) feedbacks->PlayFeedbacks();
  if (ReplacementAccessory)
    if (AccessorySlot* stillThere = slotRef.Get())
      stillThere->AttachAccessory(ReplacementAccessory,
                                  [](AccessorySlot&, Accessory& replacement) { replacement.MarkAsReplacement(); });
}

void Accessory::Expire() {
  if (AudioSource* audio = ExpirationAudio.Get()) audio->Play();
  // Expiry skips the destruction feedbacks but still puts on the replacement, if there is one.
  DetachSelf(/*playDestructionFeedbacks=*/false);
}

void Accessory::GotAttached(AccessorySlot& slot) {
  Slot = &slot;
  if (Rigidbody2D* body = _body.Get()) body->SetSimulated(false);
  if (Collider2D* collider = _collider.Get()) collider->SetEnabled(false);
}

void Accessory::GotDetached(AccessorySlot& slot, bool animate) {
  // Checked before anything changes, so a call from the wrong slot leaves the accessory as it was.
  if (Slot.Get() != &slot) throw std::logic_error("Accessory got detached from a slot it wasn't attached to");
  Slot = {};
  // A removal still pending must not strike this copy once it is off or worn by someone else.
  if (RemovalTimer* timer = AutoRemover.Get()) timer->CancelRemoval();
  if (animate) {
    FlyOff();
  } else {
    MaterialTracker.UseOriginalMaterial();
    ReturnToPool(GetGameObject());
  }
}

void Accessory::FlyOff() {
  // Tweens still running from the time it was worn would work against the physics and the fade.
  Tweens::KillTweensOf(GetTransform());
  SpriteRenderer* renderer = Renderer.Get();
  if (renderer) {
    Tweens::KillTweensOf(*renderer);
    Tweens::KillTweensOf(renderer->GetSharedMaterial());
  }
  Rigidbody2D* body = _body.Get();
  Collider2D* collider = _collider.Get();
  // Without a body, a collider or an active object there is no flight to show, so it skips
  // straight to the pool.
  if (!body || !collider || !GetGameObject().ActiveInHierarchy()) {
    ReturnToPool(GetGameObject());
    return;
  }
  body->SetSimulated(true);
  // Drawn from the engine's random source, so a flight never shifts a seeded Rndm sequence.
  const float direction = static_cast<float>(Rndm::Direction());
  body->AddForce({direction * FLY_FORCE_X, FLY_FORCE_Y});
  body->AddTorque(FLY_TORQUE);
  collider->SetEnabled(true);
  GetGameObject().SetLayer(Layers::NameToLayer(DEBRIS));
  if (renderer) renderer->SetSortingLayerName(std::string(DEBRIS));
  StartCoroutine([this] { return FadeAway(); });
}

Task<void> Accessory::FadeAway() {
  co_await WaitGameSeconds(FLY_SECONDS);
  if (SpriteRenderer* renderer = Renderer.Get()) {
    const Tween fade = Tweens::MaterialColor(renderer->GetMaterial(), MAT_COLOR, Clear, FADE_SECONDS)
                           .SetFrom(_startColor)
                           .SetEase(Ease::Linear);
    const Task<void> faded = fade.AwaitCompletion();
    co_await faded;
  }
  if (Rigidbody2D* body = _body.Get()) {
    body->SetAngularVelocity(0);
    body->SetVelocity({});
  }
  co_await EndOfFrame();
  // Giving back deactivates this object, which ends this routine; nothing may follow.
  ReturnToPool(GetGameObject());
}

void Accessory::ReturnToPool(GameObject& object) {
  if (HyperPool* pools = HyperPool::Instance()) {
    pools->GiveBack(object);
    return;
  }
  Log::Error(object.Name() + " has no HyperPool to go back to and is destroyed");
  Object::Destroy(&object);
}

// Gives no value when there is no HyperPool, no copy can be had or the copy has no Accessory. The
// copy read may be in use, so `read` should ask only for what is the same in every copy of the
// template.
template <class T, class Read>
std::optional<T> Accessory::ReadSample(const Template& resource, Read read) {
  HyperPool* pools = HyperPool::Instance();
  if (!pools) return std::nullopt;
  // Any copy already made tells; only a template never pooled costs a build.
  std::vector<ObjectPool*> found;
  pools->GetGameObject().GetComponentsInChildren(found, /*includeInactive=*/true);
  for (ObjectPool* pool : found) {
    if (!pool->IsForResource(&resource)) continue;
    for (GameObject* copy : pool->GetAllObjects())
      if (auto* accessory = copy->GetComponent<Accessory>()) return read(*accessory);
  }
  GameObject* sample = pools->Get(&resource);
  if (!sample) return std::nullopt;
  std::optional<T> value;
  // The value is taken out before the sample goes back, since the pool may reset or reuse it from
  // then on.
  if (auto* accessory = sample->GetComponent<Accessory>()) value = read(*accessory);
  pools->GiveBack(*sample);
  return value;
}

std::optional<std::string> Accessory::UniqueIdOf(const Template& resource) {
  return ReadSample<std::string>(resource, [](const Accessory& a) { return a.UniqueId; });
}

std::optional<AccessorySlotType> Accessory::IdealSlotTypeOf(const Template& resource) {
  return ReadSample<AccessorySlotType>(resource, [](const Accessory& a) { return a.IdealSlotType; });
}

}  // namespace hopscape
