/*
 * Converts item classes to their wire names and back through one table.
 */
#include "backend/ItemClass.h"

#include <array>

namespace hopscape {

namespace {
// Indexed by the enum's value, so the order here must match the enum's numbering.
constexpr std::array<std::string_view, 8> NAMES = {"Crate",   "CratePack", "Background", "EnemySkin",
                                                   "GemSkin", "Music",     "PlayerSkin", "PlayerTrail"};
}  // namespace

// A value outside the table throws std::out_of_range.
std::string_view Item::ClassName(ItemClass itemClass) { return NAMES.at(static_cast<std::size_t>(itemClass)); }

std::optional<ItemClass> Item::ParseClass(std::string_view name) {
  for (std::size_t i = 0; i < NAMES.size(); ++i)
    if (NAMES[i] == name) return static_cast<ItemClass>(i);
  return std::nullopt;
}

}  // namespace hopscape
