#pragma once
// OpenStore: the engine a --database address names. No address, or "sqlite:", is the embedded
// engine in the data folder ("hopscape.sqlite"); "sqlite:PATH" another file.

#include <filesystem>
#include <memory>
#include <string>

#include "store/Store.h"

namespace hopscape::server {

/// Throws StoreError for an address no engine of this build serves, or a database that cannot
/// be opened.
std::unique_ptr<Store> OpenStore(const std::string& address, const std::filesystem::path& dataDir, int connections);

}  // namespace hopscape::server
