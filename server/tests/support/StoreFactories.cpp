/*
 * Makes stores on SQLite and on PostgreSQL, both tied to a folder, so that a second call with the
 * same folder reopens the same database. SQLite keeps its database file in that folder; PostgreSQL
 * keeps only a note with the URL there, and its database lives in the shared cluster.
 */
#include "support/StoreFactories.h"

#include <fstream>
#include <random>

#include "store/postgres/PostgresStore.h"
#include "store/sqlite/SqliteStore.h"
#include "support/PostgresCluster.h"

namespace hopscape::server::testing {

namespace {

// A database of the process's throw-away cluster per folder; the folder keeps its URL.
std::unique_ptr<Store> MakePostgresStore(const std::filesystem::path& folder) {
  const std::filesystem::path note = folder / "postgres-url";
  std::string url;
  // With no readable line in the note, the folder counts as new.
  if (std::ifstream in(note); !(in && std::getline(in, url))) {
    url = PostgresCluster::Shared().NewDatabase();
    std::ofstream(note) << url << "\n";
  }
  return std::make_unique<PostgresStore>(url, 8);
}

}  // namespace

const std::vector<StoreFactory>& StoreFactories() {
  static const std::vector<StoreFactory> factories{
      {"Sqlite", [](const std::filesystem::path& folder) {
         return std::make_unique<SqliteStore>((folder / "test.sqlite").string(), 8);
       }},
      {"Postgres", MakePostgresStore},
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
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace hopscape::server::testing
