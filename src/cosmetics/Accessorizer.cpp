#include "cosmetics/Accessorizer.h"

#include <algorithm>

#include "cosmetics/Accessory.h"
#include "platform/engine/GameObject.h"

namespace hopscape {

void Accessorizer::Awake() { RefreshSlots(); }

void Accessorizer::OnDestroy() { Unsubscribe(); }

void Accessorizer::Unsubscribe() {
  _slotChanges.clear();
  _slots.clear();
}

void Accessorizer::RefreshSlots() {
  Unsubscribe();
  std::vector<AccessorySlot*> found;
  GetGameObject().GetComponentsInChildren(found, /*includeInactive=*/true);
  for (AccessorySlot* slot : found) {
    _slotChanges.emplace_back(slot->OnAccessoryAttached, Listener<AccessorySlotChange>::Of<&Accessorizer::HandleAttached>(this), *slot);
    _slotChanges.emplace_back(slot->OnAccessoryDetached, Listener<AccessorySlotChange>::Of<&Accessorizer::HandleDetached>(this), *slot);
    _slots.emplace_back(slot);
  }
}

AccessorySlot* Accessorizer::GetSlot(AccessorySlotType type) const {
  for (const auto& ref : _slots)
    if (AccessorySlot* slot = ref.Get(); slot && slot->Type == type) return slot;
  return nullptr;
}

bool Accessorizer::HasAccessoryAttachedOn(AccessorySlotType type) const {
  const AccessorySlot* slot = GetSlot(type);
  return slot && slot->HasAnyAccessoryAttached();
}

void Accessorizer::EmptyAllSlots() {
  // Detaching never changes the slots (only RefreshSlots does), so no copy is needed.
  for (std::size_t i = 0; i < _slots.size(); ++i)
    if (AccessorySlot* slot = _slots[i].Get()) slot->DetachAccessory(/*animate=*/false);
}

bool Accessorizer::AbsorbDamage(Damage& damage) {
  // A copy: accessories used up leave the list, and replacements joining it sit this pass out.
  // It lives in a member so a hit on every stomp allocates nothing; taken out while in use.
  std::vector<Ref<Accessory>> offered = std::move(_offered);
  offered.assign(Accessories.begin(), Accessories.end());
  bool anyUsedUp = false;
  // Last attached goes first. With 15 damage and two accessories of 10 health, the newer takes 10
  // and is used up, the older takes 5 and keeps 5, and the wearer is left with 0.
  for (auto it = offered.rbegin(); it != offered.rend(); ++it) {
    Accessory* accessory = it->Get();
    if (!accessory || !accessory->AbsorbsDamage) continue;
    if (accessory->TakeDamage(damage)) anyUsedUp = true;
  }
  offered.clear();
  _offered = std::move(offered);
  return anyUsedUp;
}

void Accessorizer::BuffAttack(Damage& damage) const {
  for (const auto& ref : Accessories)
    if (const Accessory* accessory = ref.Get()) accessory->BuffAttack(damage);
}

void Accessorizer::HandleAttached(const AccessorySlotChange& change) {
  // Listed before forwarding, so listeners already find the new accessory in Accessories.
  Accessories.emplace_back(change.Accessory);
  OnAccessoryAttached.Dispatch(change);
}

void Accessorizer::HandleDetached(const AccessorySlotChange& change) {
  // An accessory put on before this component listened to its slot is not in the list; its
  // detachment is still forwarded.
  auto it = std::find(Accessories.begin(), Accessories.end(), Ref<Accessory>(change.Accessory));
  if (it != Accessories.end()) Accessories.erase(it);
  OnAccessoryDetached.Dispatch(change);
}

}  // namespace hopscape
