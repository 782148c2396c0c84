#pragma once
// Catalog: the backend's item catalog (cosmetics and crates). Switched off in this edition: every
// load fails at once without a request ("Hopscape mode"), and every query answers from the empty
// catalog. Cosmetics are chosen and kept on the device instead.

#include <functional>
#include <string_view>
#include <vector>

#include "backend/DareCatalogItem.h"
#include "core/AsyncSvc.h"

namespace hopscape {

class Catalog : public AsyncSvc {
 public:
  std::size_t Size() const { return _items.size(); }
  /// The item of `itemId`, or null.
  const DareCatalogItem* GetItem(std::string_view itemId) const;
  /// The items of a class, sorted by their custom data's Level, then Priority.
  std::vector<const DareCatalogItem*> GetClass(ItemClass itemClass) const;
  std::vector<const DareCatalogItem*> GetClass(std::string_view className) const;
  /// The items of a category, sorted like a class.
  std::vector<const DareCatalogItem*> GetCategory(std::string_view category) const;
  std::vector<const DareCatalogItem*> GetAllItems() const;
  std::vector<const DareCatalogItem*> GetSpecialItems() const;
  std::vector<const DareCatalogItem*> GetStandardItems() const;
  /// Cosmetic, neither special nor classic.
  std::vector<const DareCatalogItem*> GetRewardableItems() const;
  std::vector<const DareCatalogItem*> Classics() const;
  /// A random member of the class; null for a class without items.
  const DareCatalogItem* RandomItem(ItemClass itemClass) const;

 protected:
  void LoadData() override;

 private:
  std::vector<const DareCatalogItem*> Where(const std::function<bool(const DareCatalogItem&)>& keep) const;

  std::vector<DareCatalogItem> _items;  // stays empty while the service is switched off
};

}  // namespace hopscape
