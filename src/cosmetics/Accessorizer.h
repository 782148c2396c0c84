#pragma once
// Accessorizer: the wardrobe of one character. It gathers the character's slots, keeps the list
// of what is worn in attach order, forwards the slots' notifications to listeners (power-ups,
// HUD, challenges), and spreads damage and attack buffs over the accessories.

#include <vector>

#include "cosmetics/AccessorySlot.h"
#include "cosmetics/AccessorySlotType.h"
#include "cosmetics/Damage.h"
#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace hopscape {

class Accessory;

class Accessorizer : public Component {
 public:
  /// What is worn, in the order it was attached.
  std::vector<Ref<Accessory>> Accessories;
  /// Forwarded from every slot.
  ListenerList<AccessorySlotChange> OnAccessoryAttached;
  ListenerList<AccessorySlotChange> OnAccessoryDetached;

  /// Drops the old slots and listens to every AccessorySlot below the character again (after the
  /// model was rebuilt).
  void RefreshSlots();
  /// The first slot of `type`, or null.
  AccessorySlot* GetSlot(AccessorySlotType type) const;
  bool HasAccessoryAttachedOn(AccessorySlotType type) const;
  /// Every slot lets go of its accessory without animation (a creep disabled, the goat dead).
  void EmptyAllSlots();
  /// Offers `damage` to the absorbing accessories, last attached first, each taking what it can.
  /// Returns whether any was used up.
  bool AbsorbDamage(Damage& damage);
  /// Adds every worn accessory's AttackBuff to `damage`.
  void BuffAttack(Damage& damage) const;
  /// The slots listened to (tests and diagnostics).
  const std::vector<Ref<AccessorySlot>>& Slots() const { return _slots; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void HandleAttached(const AccessorySlotChange& change);
  void HandleDetached(const AccessorySlotChange& change);

  std::vector<Ref<AccessorySlot>> _slots;
  std::vector<Subscription> _slotChanges;  // attached and detached, on each of _slots
  std::vector<Ref<Accessory>> _offered;  // AbsorbDamage's copy of Accessories, kept for its capacity
};

}  // namespace hopscape
