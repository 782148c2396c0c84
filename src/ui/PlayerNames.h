#pragma once
// How the screens show a player's display name: a blank name gets a stand-in, and a long one is
// cut to fit its row with an ellipsis. Markup is not interpreted: the texts showing names are
// plain, so a name with tags reads as typed.

#include <cstddef>
#include <string>
#include <string_view>

namespace hopscape::PlayerNames {

/// Characters (code points) a name keeps on screen before it is cut.
inline constexpr std::size_t MAX_SHOWN = 24;

/// True when `name` is empty or only white space.
bool IsBlank(std::string_view name);
/// `name`, or `standIn` when it is blank; cut to `maxShown` code points, the last an ellipsis.
/// Invalid UTF-8 bytes each count as one code point and are kept as they are.
std::string ForDisplay(std::string_view name, std::string_view standIn, std::size_t maxShown = MAX_SHOWN);

}  // namespace hopscape::PlayerNames
