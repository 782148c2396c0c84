#pragma once
// OpenStore: the engine a --database address names. No address, or "sqlite:", is the embedded
// engine in the data folder ("hopscape.sqlite"); "sqlite:PATH" another file; a postgresql:// (or
// postgres://) URL a PostgreSQL database that several servers may share.

#include <filesystem>
#include <memory>
#include <string>

#include "store/Store.h"

namespace hopscape::server {

/// Throws StoreError for an address no engine of this build serves, or a database that cannot
/// be opened.
std::unique_ptr<Store> OpenStore(const std::string& address, const std::filesystem::path& dataDir, int connections);

/// Whether `address` is a PostgreSQL connection URL.
bool IsPostgresUrl(const std::string& address);

/// `address` as it may be logged: the password of a URL (in its user part or as a `password`
/// parameter) is replaced by "***".
std::string RedactedDatabase(const std::string& address);

}  // namespace hopscape::server
