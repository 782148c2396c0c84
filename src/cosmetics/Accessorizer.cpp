#include "cosmetics/Accessorizer.h"

#include <algorithm>

#include "cosmetics/Accessory.h"
#include "platform/engine/GameObject.h"

namespace hopscape {

void Accessorizer::Awake() { RefreshSlots(); }

void Accessorizer::OnDestroy() { Unsubscribe(); }

void Accessorizer::Unsubscribe() {
  for (const auto& ref : _slots)
    if (AccessorySlot* slot = ref.Get()) {
      slot->OnAccessoryAttached.Remove(Listener<AccessorySlotChange>::Of<&Accessorizer::HandleAttached>(this));
      slot->OnAccessoryDetached.Remove(Listener<AccessorySlotChange>::Of<&Accessorizer::HandleDetached>(this));
    }
  _slots.clear();
}

void Accessorizer::RefreshSlots() {
  Unsubscribe();
  std::vector<AccessorySlot*> found;
  GetGameObject().GetComponentsInChildren(found, /*includeInactive=*/true);
  for (AccessorySlot* slot : found) {
    slot->OnAccessoryAttached.Add(Listener<AccessorySlotChange>::Of<&Accessorizer::HandleAttached>(this));
    slot->OnAccessoryDetached.Add(Listener<AccessorySlotChange>::Of<&Accessorizer::HandleDetached>(this));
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
  const std::vector<Ref<AccessorySlot>> slots = _slots;
  for (const auto& ref : slots)
    if (AccessorySlot* slot = ref.Get()) slot->DetachAccessory(/*animate=*/false);
}

bool Accessorizer::AbsorbDamage(Damage& damage) {
  // A copy: accessories used up leave the list, and replacements joining it sit this pass out.
  const std::vector<Ref<Accessory>> offered = Accessories;
  bool anyUsedUp = false;
  for (auto it = offered.rbegin(); it != offered.rend(); ++it) {
    Accessory* accessory = it->Get();
    if (!accessory || !accessory->AbsorbsDamage) continue;
    if (accessory->TakeDamage(damage)) anyUsedUp = true;
  }
  return anyUsedUp;
}

void Accessorizer::BuffAttack(Damage& damage) const {
  for (const auto& ref : Accessories)
    if (const Accessory* accessory = ref.Get()) accessory->BuffAttack(damage);
}

void Accessorizer::HandleAttached(const AccessorySlotChange& change) {
  Accessories.emplace_back(change.Accessory);
  OnAccessoryAttached.Dispatch(change);
}

void Accessorizer::HandleDetached(const AccessorySlotChange& change) {
  auto it = std::find(Accessories.begin(), Accessories.end(), Ref<Accessory>(change.Accessory));
  if (it != Accessories.end()) Accessories.erase(it);
  OnAccessoryDetached.Dispatch(change);
}

}  // namespace hopscape
