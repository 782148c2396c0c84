#pragma once
// AccessorySlot: an attachment point inside a character model. It wears at most one accessory,
// taken from the stage's pools, and tells listeners whenever one is attached or detached.

#include <functional>
#include <optional>
#include <string>

#include "cosmetics/AccessorySlotType.h"
#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class Accessory;
class AccessorySlot;
class Template;

/// What attach and detach notifications carry.
struct AccessorySlotChange {
  AccessorySlot* Slot = nullptr;
  hopscape::Accessory* Accessory = nullptr;
};

class AccessorySlot : public Component {
 public:
  /// Run on a new accessory after it is built and before it is shown or announced.
  using BeforeAttaching = std::function<void(AccessorySlot& slot, hopscape::Accessory& accessory)>;

  /// Worn from the end of the frame the slot starts in; none leaves the slot empty.
  const Template* InitialAccessory = nullptr;
  /// Which point of the model this is.
  AccessorySlotType Type = AccessorySlotType::Hat;

  /// Heard after an accessory is attached (before it learns its slot).
  ListenerList<AccessorySlotChange> OnAccessoryAttached;
  /// Heard after an accessory is detached.
  ListenerList<AccessorySlotChange> OnAccessoryDetached;

  /// The accessory worn, or null.
  hopscape::Accessory* Accessory() const;

  /// Replaces what the slot holds (quietly) with a copy of `resource` from the pools. Returns the
  /// new accessory, or null (with an error logged) without pools or when `resource` makes none.
  hopscape::Accessory* AttachAccessory(const Template* resource, const BeforeAttaching& beforeAttaching);
  /// As above, unless an accessory with the same UniqueId is worn already: that one is returned
  /// and nothing is reported.
  hopscape::Accessory* AttachAccessory(const Template* resource);

  /// True when neither is there, false when only one is, else whether the UniqueIds match.
  bool HasAccessoryAttached(const Template* resource) const;
  bool HasAccessoryAttached(const hopscape::Accessory* accessory) const;
  bool HasAnyAccessoryAttached() const { return Accessory() != nullptr; }

  /// Lets go of the worn accessory: flying off with `animate`, else straight back to its pool.
  /// Nothing happens on an empty slot.
  void DetachAccessory(bool animate);
  /// The same, raising std::logic_error unless `accessory` is the one worn.
  void DetachAccessory(hopscape::Accessory& accessory, bool animate);

 protected:
  void Start() override;

 private:
  Task<void> AttachInitialAtEndOfFrame();
  bool WornIdEquals(const std::optional<std::string>& uniqueId) const;

  Ref<hopscape::Accessory> _accessory;
};

}  // namespace hopscape
