#pragma once
// The templates of the pickups: the gem and the stampede's bison.

#include <string_view>

namespace hopscape::content {

inline constexpr std::string_view GEM_TEMPLATE = "Pickups/Gem";
inline constexpr std::string_view BISON_TEMPLATE = "Characters/Bison";

/// Registers the gem and the bison (tunables are read at registration).
void RegisterPickupTemplates();

}  // namespace hopscape::content
