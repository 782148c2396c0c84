/*
 * Holds one accessory at a time and moves it between the pools and the model. Attaching empties
 * the slot, takes a copy from HyperPool, places it under the slot, lets the caller prepare it,
 * then shows and announces it. Detaching unparents it, lets the accessory choose its way out and
 * announces the empty slot. Comparisons go by UniqueId, so different templates with the same id
 * count as one accessory.
 */
#include "cosmetics/AccessorySlot.h"

#include <stdexcept>

#include "core/HyperPool.h"
#include "cosmetics/Accessory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/tasks/Awaitables.h"

namespace hopscape {

Accessory* AccessorySlot::Accessory() const { return _accessory.Get(); }

void AccessorySlot::Start() {
  if (InitialAccessory) StartCoroutine([this] { return AttachInitialAtEndOfFrame(); });
}

Task<void> AccessorySlot::AttachInitialAtEndOfFrame() {
  co_await EndOfFrame();
  // This overload compares ids: the same accessory put on earlier in the frame stays, while a
  // different one is replaced.
  AttachAccessory(InitialAccessory);
}

hopscape::Accessory* AccessorySlot::AttachAccessory(const Template* resource, const BeforeAttaching& beforeAttaching) {
  // Comes before the checks, so a failed attach still leaves the slot empty.
  DetachAccessory(/*animate=*/false);
  if (!resource) {
    Log::Error("AccessorySlot " + GetGameObject().Name() + " was asked to attach no template");
    return nullptr;
  }
  HyperPool* pools = HyperPool::Instance();
  if (!pools) {
    Log::Error("AccessorySlot " + GetGameObject().Name() + " has no HyperPool to take " + resource->Name() + " from");
    return nullptr;
  }
  GameObject* object = pools->Get(resource);
  if (!object) return nullptr;
  auto* accessory = object->GetComponent<hopscape::Accessory>();
  if (!accessory) {
    Log::Error(resource->Name() + " is not an accessory");
    pools->GiveBack(*object);
    return nullptr;
  }
  Transform& transform = object->GetTransform();
  transform.SetParent(&GetTransform(), /*worldPositionStays=*/false);
  transform.SetLocalPosition({});
  transform.SetLocalScale({1, 1, 1});
  // A copy that flew off earlier may still be on the debris layer.
  object->SetLayer(GetGameObject().Layer());

  // Set before the callback and the listeners run, so both find the accessory through the slot.
  _accessory = accessory;
  if (beforeAttaching) beforeAttaching(*this, *accessory);

  object->SetActive(true);
  // The accessory's own Slot is still empty here, so a listener calling DetachSelf on it has no
  // effect.
  OnAccessoryAttached.Dispatch(AccessorySlotChange{this, accessory});
  accessory->GotAttached(*this);
  return accessory;
}

hopscape::Accessory* AccessorySlot::AttachAccessory(const Template* resource) {
  // A null template goes on to the other overload, which empties the slot and logs the error.
  if (resource && HasAccessoryAttached(resource)) return Accessory();
  return AttachAccessory(resource, BeforeAttaching{});
}

bool AccessorySlot::WornIdEquals(const std::optional<std::string>& uniqueId) const {
  const hopscape::Accessory* worn = Accessory();
  if (!worn && !uniqueId) return true;
  if (!worn || !uniqueId) return false;
  return worn->UniqueId == *uniqueId;
}

bool AccessorySlot::HasAccessoryAttached(const Template* resource) const {
  // Only a worn accessory needs the template's id; an empty slot never builds a sample.
  if (!resource) return !HasAnyAccessoryAttached();
  if (!HasAnyAccessoryAttached()) return false;
  return WornIdEquals(hopscape::Accessory::UniqueIdOf(*resource));
}

bool AccessorySlot::HasAccessoryAttached(const hopscape::Accessory* accessory) const {
  return WornIdEquals(accessory ? std::optional<std::string>(accessory->UniqueId) : std::nullopt);
}

void AccessorySlot::DetachAccessory(bool animate) {
  hopscape::Accessory* accessory = Accessory();
  if (!accessory) return;
  // Unparenting comes before GotDetached, so the debris does not follow the character, and the
  // active check in FlyOff no longer depends on the slot's parents.
  Transform& transform = GetTransform();
  while (transform.ChildCount() > 0) transform.GetChild(0)->SetParent(nullptr);
  accessory->GotDetached(*this, animate);
  _accessory = {};
  // Listeners already see an empty slot. Without animation, the accessory in the notice has by now
  // been handed back.
  OnAccessoryDetached.Dispatch(AccessorySlotChange{this, accessory});
}

// Accessory::DetachSelf passes itself in; the check keeps an accessory from removing another that
// has taken its place.
void AccessorySlot::DetachAccessory(hopscape::Accessory& accessory, bool animate) {
  if (Accessory() != &accessory)
    throw std::logic_error("Accessory tried to detach itself from a slot it wasn't attached to");
  DetachAccessory(animate);
}

}  // namespace hopscape
