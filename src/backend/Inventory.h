#pragma once
// Inventory: the player's items on the backend. Switched off in this edition: every load fails at
// once without a request ("Hopscape mode"), the inventory holds no instance, and its events never
// fire (they would only once a load completed). A classic catalog item still counts as owned.

#include <functional>
#include <vector>

#include "backend/DareCatalogItem.h"
#include "backend/ItemClass.h"
#include "core/AsyncSvc.h"
#include "platform/backend/BackendTypes.h"

namespace hopscape {

class Inventory : public AsyncSvc {
 public:
  /// Told of an instance added (`added` true) or removed.
  using ItemChangeEvent = std::function<void(const ItemInstance& item, bool added)>;
  ItemChangeEvent OnItemAdded;
  ItemChangeEvent OnItemRemoved;

  int TotalItemCount() const { return static_cast<int>(_items.size()); }
  /// A classic item counts once; otherwise the held instances of its id.
  int ItemCount(const DareCatalogItem& item) const;
  bool HasItem(const DareCatalogItem& item) const { return ItemCount(item) > 0; }
  int ItemCountByClass(ItemClass itemClass) const;
  int AmountOwned(const std::vector<const DareCatalogItem*>& items) const;
  int AmountNotOwned(const std::vector<const DareCatalogItem*>& items) const;
  const ItemInstance* GetItemByItemId(std::string_view itemId) const;
  const ItemInstance* GetItemByItemClass(ItemClass itemClass) const;
  std::vector<ItemInstance> GetItemsByItemClass(ItemClass itemClass) const;
  /// Removes every instance of the id or class; returns how many went.
  int RemoveByItemId(std::string_view itemId);
  int RemoveByItemClass(ItemClass itemClass);
  std::vector<ItemInstance> ItemsWhere(const std::function<bool(const ItemInstance&)>& predicate) const;

 protected:
  void LoadData() override;

 private:
  int RemoveWhere(const std::function<bool(const ItemInstance&)>& predicate);

  std::vector<ItemInstance> _items;  // stays empty while the service is switched off
};

}  // namespace hopscape
