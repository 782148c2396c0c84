#pragma once
// Files the game appends to (its log, its event file) are opened only when they are regular
// files: opening a FIFO for writing waits for a reader for ever, and a device is no place for
// them.

#include <filesystem>
#include <string>

namespace hopscape {

/// Creates `file` when absent and checks that it is a regular file that can be written to,
/// without blocking whatever stands at that path. Empty when it is; else why not.
std::string EnsureRegularFile(const std::filesystem::path& file);

}  // namespace hopscape
