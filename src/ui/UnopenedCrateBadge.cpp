/*
 * Waits for the inventory and the catalog, then keeps a badge at the number of crates held. Awake
 * sets 0 and starts Watch, which counts once and registers handlers that recount when a crate is
 * added or removed. OnDestroy clears those handlers if they were set.
 */
#include "ui/UnopenedCrateBadge.h"

#include "backend/Catalog.h"
#include "backend/Inventory.h"
#include "backend/ItemClass.h"
#include "core/Svc.h"
#include "core/TaskExt.h"
#include "platform/engine/GameObject.h"
#include "ui/Badge.h"

namespace hopscape {

void UnopenedCrateBadge::Awake() {
  if (hopscape::Badge* badge = Badge.Get()) badge->SetCount(0);
  StartCoroutine([this] { return Watch(); });
}

Task<void> UnopenedCrateBadge::Watch() {
  const Task<SvcStatus> loaded = TaskExt::WhenAll({&Svc::Get<Inventory>(), &Svc::Get<Catalog>()});
  co_await loaded.Done();
  if (!loaded.IsCompletedSuccessfully() || loaded.Result() != SvcStatus::LoadSuccess) {
    // After a failed load the badge keeps its 0, but a later crate change still brings a count.
    Listen();
    co_return;
  }
  const auto rewardable = Svc::Get<Catalog>().GetRewardableItems();
  // With all rewardable items owned, or none listed, no count is shown and no handler is set, so
  // the badge stays at 0.
  if (Svc::Get<Inventory>().AmountOwned(rewardable) >= static_cast<int>(rewardable.size())) co_return;
  ShowCrates();
  Listen();
}

void UnopenedCrateBadge::ShowCrates() {
  if (hopscape::Badge* badge = Badge.Get()) badge->SetCount(Svc::Get<Inventory>().ItemCountByClass(ItemClass::Crate));
}

void UnopenedCrateBadge::Listen() {
  Inventory& inventory = Svc::Get<Inventory>();
  const auto heard = [self = Ref<UnopenedCrateBadge>(this)](const ItemInstance& item, bool) {
    if (UnopenedCrateBadge* badge = self.Get()) badge->OnItemChanged(item);
  };
  inventory.OnItemAdded = heard;
  inventory.OnItemRemoved = heard;
  _listening = true;
}

void UnopenedCrateBadge::OnItemChanged(const ItemInstance& item) {
  if (Item::ClassEquals(item, ItemClass::Crate)) ShowCrates();
}

void UnopenedCrateBadge::OnDestroy() {
  if (!_listening) return;
  // The service may be gone already (a restart shuts the services down first).
  if (Svc::Exists<Inventory>()) {
    Inventory& inventory = Svc::Get<Inventory>();
    inventory.OnItemAdded = nullptr;
    inventory.OnItemRemoved = nullptr;
  }
  _listening = false;
}

}  // namespace hopscape
