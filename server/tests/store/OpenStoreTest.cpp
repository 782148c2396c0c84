// Choosing the engine from --database, and what of a database URL may be logged.

#include <gtest/gtest.h>

#include "store/OpenStore.h"
#include "support/PostgresCluster.h"
#include "support/StoreFactories.h"

namespace hopscape::server {
namespace {

TEST(OpenStoreTest, RedactedDatabaseHidesEveryPassword) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"postgresql://goat:s3cret@db.lan:5432/hopscape", "postgresql://goat:***@db.lan:5432/hopscape"},
      {"postgres://goat:p%40ss@db/hop?sslmode=require", "postgres://goat:***@db/hop?sslmode=require"},
      {"postgresql://goat@db/hop?password=s3cret&sslmode=require",
       "postgresql://goat@db/hop?password=***&sslmode=require"},
      {"postgresql://db/hop?application_name=x&password=s3cret", "postgresql://db/hop?application_name=x&password=***"},
      {"postgresql://goat@/hop?host=/run/postgresql", "postgresql://goat@/hop?host=/run/postgresql"},
      {"postgresql://db.lan/hop", "postgresql://db.lan/hop"},
      {"", ""},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(RedactedDatabase(url), shown) << url;
}

TEST(OpenStoreTest, TheDatabaseArgumentPicksTheEngine) {
  testing::TempFolder folder;
  EXPECT_EQ(OpenStore("", folder.Path(), 2)->EngineName(), "sqlite");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "hopscape.sqlite"));
  try {
    const std::string url = testing::PostgresCluster::Shared().NewDatabase();
    EXPECT_EQ(OpenStore(url, folder.Path(), 2)->EngineName(), "postgresql");
    EXPECT_EQ(OpenStore("postgres://" + url.substr(std::string("postgresql://").size()), folder.Path(), 2)->EngineName(),
              "postgresql");
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  try {
    OpenStore("mysql://goat:s3cret@db/hop", folder.Path(), 2);
    ADD_FAILURE() << "opened an engine we do not have";
  } catch (const StoreError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("postgresql://"), std::string::npos) << message;
    EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace hopscape::server
