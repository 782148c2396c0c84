/*
 * Answers catalog queries by filtering one in-memory item list. The list queries go through Where,
 * and those by class or category then pass through Sorted, while the others keep the catalog's own
 * order. Results are pointers into the list rather than copies. Loading reports failure without
 * filling the list.
 */
#include "backend/Catalog.h"

#include <algorithm>

#include "core/Rndm.h"
#include "platform/engine/Log.h"

namespace hopscape {

// Ends the load as failed straight away, so whoever waits for this service gets an answer instead
// of hanging.
void Catalog::LoadData() {
  Log::Error("Catalog is disabled in Hopscape mode");
  AsyncLoadFailed();
}

// The pointers refer to elements of _items, so they hold only as long as the catalog lives and the
// vector is not changed.
std::vector<const DareCatalogItem*> Catalog::Where(const std::function<bool(const DareCatalogItem&)>& keep) const {
  std::vector<const DareCatalogItem*> out;
  for (const DareCatalogItem& item : _items)
    if (keep(item)) out.push_back(&item);
  return out;
}

namespace {
// Level decides first: Level 1 with Priority 9 comes before Level 2 with Priority 0. The stable
// sort leaves items equal in both in catalog order.
std::vector<const DareCatalogItem*> Sorted(std::vector<const DareCatalogItem*> items) {
  std::stable_sort(items.begin(), items.end(), [](const DareCatalogItem* a, const DareCatalogItem* b) {
    if (a->CustomData.Level != b->CustomData.Level) return a->CustomData.Level < b->CustomData.Level;
    return a->CustomData.Priority < b->CustomData.Priority;
  });
  return items;
}
}  // namespace

// With a duplicated id the first item in the list wins.
const DareCatalogItem* Catalog::GetItem(std::string_view itemId) const {
  const auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& item) { return item.ItemId == itemId; });
  return it == _items.end() ? nullptr : &*it;
}

std::vector<const DareCatalogItem*> Catalog::GetClass(ItemClass itemClass) const {
  return GetClass(Item::ClassName(itemClass));
}

std::vector<const DareCatalogItem*> Catalog::GetClass(std::string_view className) const {
  return Sorted(Where([&](const DareCatalogItem& item) { return item.ItemClass == className; }));
}

std::vector<const DareCatalogItem*> Catalog::GetCategory(std::string_view category) const {
  return Sorted(Where([&](const DareCatalogItem& item) { return item.CustomData.Category == category; }));
}

std::vector<const DareCatalogItem*> Catalog::GetAllItems() const {
  return Where([](const DareCatalogItem&) { return true; });
}

std::vector<const DareCatalogItem*> Catalog::GetSpecialItems() const {
  return Where([](const DareCatalogItem& item) { return item.Special(); });
}

std::vector<const DareCatalogItem*> Catalog::GetStandardItems() const {
  return Where([](const DareCatalogItem& item) { return !item.Special(); });
}

std::vector<const DareCatalogItem*> Catalog::GetRewardableItems() const {
  // Cosmetic does not come from Parse, so an item whose flag was not set separately is left out
  // here.
  return Where([](const DareCatalogItem& item) { return item.CustomData.Cosmetic && !item.Special() && !item.Classic(); });
}

std::vector<const DareCatalogItem*> Catalog::Classics() const {
  return Where([](const DareCatalogItem& item) { return item.Classic(); });
}

// The empty check comes first because there is no element to draw from an empty class.
const DareCatalogItem* Catalog::RandomItem(ItemClass itemClass) const {
  auto members = GetClass(itemClass);
  return members.empty() ? nullptr : Rndm::Element(members);
}

}  // namespace hopscape
