/*
 * Answers ownership questions over a list of item instances and removes instances from it. The
 * counts and class queries go through one filter that copies the matches, and both removals go
 * through one routine that also raises the removal event. Loading only logs an error and reports
 * failure, so nothing here fills the list.
 */
#include "backend/Inventory.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace hopscape {

void Inventory::LoadData() {
  Log::Error("Inventory is disabled in Hopscape mode");
  AsyncLoadFailed();
}

int Inventory::ItemCount(const DareCatalogItem& item) const {
  // Comes before the search because a classic item needs no held instance to count as owned.
  if (item.Classic()) return 1;
  return static_cast<int>(ItemsWhere([&](const ItemInstance& held) { return held.ItemId == item.ItemId; }).size());
}

int Inventory::ItemCountByClass(ItemClass itemClass) const { return static_cast<int>(GetItemsByItemClass(itemClass).size()); }

int Inventory::AmountOwned(const std::vector<const DareCatalogItem*>& items) const {
  // Each pointer must be non-null. An item listed twice is counted twice.
  return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const auto* item) { return HasItem(*item); }));
}

int Inventory::AmountNotOwned(const std::vector<const DareCatalogItem*>& items) const {
  return static_cast<int>(items.size()) - AmountOwned(items);
}

// The pointer refers into the list itself, so a removal can invalidate it.
const ItemInstance* Inventory::GetItemByItemId(std::string_view itemId) const {
  const auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& item) { return item.ItemId == itemId; });
  return it == _items.end() ? nullptr : &*it;
}

const ItemInstance* Inventory::GetItemByItemClass(ItemClass itemClass) const {
  const auto it = std::find_if(_items.begin(), _items.end(),
                               [&](const auto& item) { return Item::ClassEquals(item, itemClass); });
  return it == _items.end() ? nullptr : &*it;
}

std::vector<ItemInstance> Inventory::GetItemsByItemClass(ItemClass itemClass) const {
  return ItemsWhere([&](const ItemInstance& item) { return Item::ClassEquals(item, itemClass); });
}

int Inventory::RemoveByItemId(std::string_view itemId) {
  return RemoveWhere([&](const ItemInstance& item) { return item.ItemId == itemId; });
}

int Inventory::RemoveByItemClass(ItemClass itemClass) {
  return RemoveWhere([&](const ItemInstance& item) { return Item::ClassEquals(item, itemClass); });
}

int Inventory::RemoveWhere(const std::function<bool(const ItemInstance&)>& predicate) {
  // Moves the kept items to the front with their order intact. Removing A from [A, B, A, C] leaves
  // [B, C], hands over two A's and returns 2.
  const auto first = std::stable_partition(_items.begin(), _items.end(), [&](const auto& item) { return !predicate(item); });
  // Copied before the erase, so the handlers get valid records while the list no longer holds
  // them.
  const std::vector<ItemInstance> removed(first, _items.end());
  _items.erase(first, _items.end());
  // Items are removed even when the service is not ready; only the event is withheld.
  if (AsyncReadyForUse() && OnItemRemoved)
    for (const ItemInstance& item : removed) OnItemRemoved(item, false);
  return static_cast<int>(removed.size());
}

std::vector<ItemInstance> Inventory::ItemsWhere(const std::function<bool(const ItemInstance&)>& predicate) const {
  std::vector<ItemInstance> out;
  std::copy_if(_items.begin(), _items.end(), std::back_inserter(out), predicate);
  return out;
}

}  // namespace hopscape
