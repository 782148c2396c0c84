#include "store/OpenStore.h"

#include "store/sqlite/SqliteStore.h"

namespace hopscape::server {

std::unique_ptr<Store> OpenStore(const std::string& address, const std::filesystem::path& dataDir, int connections) {
  if (address.empty() || address == "sqlite" || address == "sqlite:") {
    return std::make_unique<SqliteStore>((dataDir / "hopscape.sqlite").string(), connections);
  }
  if (address.starts_with("sqlite:")) return std::make_unique<SqliteStore>(address.substr(7), connections);
  if (address.starts_with("postgresql:") || address.starts_with("postgres:")) {
    throw StoreError("this build has no PostgreSQL engine yet; use the embedded SQLite engine (no --database)");
  }
  throw StoreError("unknown database address (expected sqlite:PATH)");
}

}  // namespace hopscape::server
