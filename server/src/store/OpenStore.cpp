/*
 * Chooses a store engine by the form of the address and refuses other addresses with a StoreError,
 * whose text goes through RedactedDatabase so that a password found in a mistyped URL is masked.
 */
#include "store/OpenStore.h"

#include "store/postgres/PostgresStore.h"
#include "store/sqlite/SqliteStore.h"

namespace hopscape::server {

std::unique_ptr<Store> OpenStore(const std::string& address, const std::filesystem::path& dataDir, int connections) {
  if (address.empty() || address == "sqlite" || address == "sqlite:") {
    return std::make_unique<SqliteStore>((dataDir / "hopscape.sqlite").string(), connections);
  }
  // Reached only with something after the prefix, as a bare "sqlite:" was handled above; substr(7)
  // drops those seven characters.
  if (address.starts_with("sqlite:")) return std::make_unique<SqliteStore>(address.substr(7), connections);
  if (IsPostgresUrl(address)) return std::make_unique<PostgresStore>(address, connections);
  throw StoreError("unknown database address '" + RedactedDatabase(address) +
                   "' (expected sqlite:PATH or postgresql://...)");
}

bool IsPostgresUrl(const std::string& address) {
  return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::string RedactedDatabase(const std::string& address) {
  std::string text = address;
  const std::size_t scheme = text.find("://");
  if (scheme == std::string::npos) return text;
  const std::size_t authority = scheme + 3;
  // The user part ends at the last '@' before the path; a password in it follows its first ':'.
  const std::size_t pathStart = text.find_first_of("/?", authority);
  const std::size_t at = text.rfind('@', pathStart);
  if (at != std::string::npos && at >= authority) {
    const std::size_t colon = text.find(':', authority);
    if (colon != std::string::npos && colon < at) text.replace(colon + 1, at - colon - 1, "***");
  }
  const std::size_t query = text.find('?', authority);
  if (query == std::string::npos) return text;
  for (std::size_t key = query + 1; key < text.size();) {
    std::size_t end = text.find('&', key);
    if (end == std::string::npos) end = text.size();
    if (text.compare(key, 9, "password=") == 0 && end > key + 9) {
      text.replace(key + 9, end - key - 9, "***");
      // The replacement can change the text's length, so end is moved to just after the three
      // stars: 9 for "password=" plus 3. An empty password stays as it is.
      end = key + 12;
    }
    key = end + 1;
  }
  return text;
}

}  // namespace hopscape::server
