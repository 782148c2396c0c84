#pragma once
// Whole files written so that a reader sees the old file or the new one, never half of one: the
// bytes go to a temporary file beside it, every write and the close are checked, and only then is
// it renamed into place. A full disk is reported, not hidden behind a cut file.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace hopscape {

/// Writes `bytes` as `file`. Empty on success; else why not, with nothing left behind and an
/// earlier `file` untouched. A path that holds something other than a regular file is refused.
std::string WriteFileAtomically(const std::filesystem::path& file, std::span<const std::byte> bytes);

}  // namespace hopscape
