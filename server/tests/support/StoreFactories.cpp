#include "support/StoreFactories.h"

#include <random>

#include "store/sqlite/SqliteStore.h"

namespace hopscape::server::testing {

const std::vector<StoreFactory>& StoreFactories() {
  static const std::vector<StoreFactory> factories{
      {"Sqlite", [](const std::filesystem::path& folder) {
         return std::make_unique<SqliteStore>((folder / "test.sqlite").string(), 8);
       }},
  };
  return factories;
}

TempFolder::TempFolder() {
  std::random_device random;
  _path = std::filesystem::temp_directory_path() /
          ("hopscape-server-test-" + std::to_string(random()) + "-" + std::to_string(random()));
  std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace hopscape::server::testing
