#pragma once
// CatalogItemCustomData: what a catalog item's custom data (a JSON object) tells the game. Every
// key is optional; a key of the wrong type is left at its default.

#include <optional>
#include <string>
#include <string_view>

namespace hopscape {

struct CatalogItemCustomData {
  std::string ResourceName;  ///< the item's resources under the resource root
  int Level = 0;             ///< first sort key of class and category lists
  int Priority = 0;          ///< second sort key
  int StoreOffsetX = 0;
  int StoreOffsetY = 0;
  bool Special = false;      ///< excluded from the standard and the rewardable items
  bool Classic = false;      ///< owned by every player without being in the backend inventory
  bool Cosmetic = false;     ///< set from the item's class, never read from the data
  std::string Category;

  /// The custom data of `json`; none when it is not a JSON object.
  static std::optional<CatalogItemCustomData> Parse(std::string_view json);
};

}  // namespace hopscape
