#pragma once
// Where the game's typeface is on this machine, asked of fontconfig: DejaVu Sans where it is
// installed, else the sans-serif face fontconfig offers in its place.

#include <filesystem>
#include <optional>

namespace hopscape {

/// The outline font file fontconfig matches to the game's face, bold or regular; none when it
/// offers no scalable font at all. With `onlyFolder`, the fonts of that folder are all it
/// considers.
std::optional<std::filesystem::path> FindFontFile(bool bold, const std::filesystem::path& onlyFolder = {});

}  // namespace hopscape
