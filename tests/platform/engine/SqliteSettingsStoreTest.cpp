// What the file-backed store adds to the shared behaviour (SettingsStoreTest.cpp): changes reach
// the file at once, unreadable files are moved aside, unusable folders fall back to memory, and
// failed writes are kept and retried.
#include "platform/engine/SqliteSettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/LogCapture.h"

namespace hopscape {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Garbage() {
  std::string bytes;
  while (bytes.size() < 5000) bytes += "not a database, only a goat's notes on jumping. ";
  return bytes;
}

std::vector<std::string> MovedAside(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("settings.db.corrupt-", 0) == 0) names.push_back(name);
  }
  return names;
}

/// 2026-12-22 18:44:00 UTC, so moved-aside names are known in advance.
SqliteSettingsStoreDef PinnedClock() {
  SqliteSettingsStoreDef def;
  def.Now = [] {
    using namespace std::chrono;
    return sys_days{year{2026} / 12 / 22} + hours{18} + minutes{44};
  };
  return def;
}
constexpr const char* MovedName = "settings.db.corrupt-20261222-184400";

/// A second connection to the settings file, as another process would hold it.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  }
  ~RawDb() { sqlite3_close_v2(_db); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(_db); }
  /// The first column of every row, as text.
  std::vector<std::string> Column(const char* sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
    while (sqlite3_step(statement) == SQLITE_ROW)
      rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return rows;
  }

 private:
  sqlite3* _db = nullptr;
};

// The fixture takes the type's name for the suite, so test bodies name the type as Store.
using Store = hopscape::SqliteSettingsStore;

class SqliteSettingsStore : public ::testing::Test {
 protected:
  fs::path File() const { return dir.Path() / Store::FILE_NAME; }
  testing::TempDir dir;
  testing::LogCapture log;
};

TEST_F(SqliteSettingsStore, CreatesTheDataFolderAndItsFile) {
  const fs::path folder = dir.Path() / "nested" / "deeper";
  Store store(folder);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.File(), folder / "settings.db");
  EXPECT_TRUE(fs::is_regular_file(store.File()));
  EXPECT_THAT(log.AtLeast(LogLevel::Warning), IsEmpty());
}

// Another connection sees each change while the store is still open: nothing waits for Save() or
// for closing, so a crash cannot lose it.
TEST_F(SqliteSettingsStore, EveryChangeIsInTheFileAtOnce) {
  Store store(dir.Path());
  store.SetInt("coins", 7);
  store.SetString("name", "Gruff");
  store.SetInt("gone", 1);
  store.DeleteKey("gone");

  RawDb other(File());
  EXPECT_THAT(other.Column("PRAGMA journal_mode"), ElementsAre("wal"));
  EXPECT_THAT(other.Column("SELECT key || '=' || value FROM settings ORDER BY key"),
              ElementsAre("coins=7", "name=Gruff"));
}

// A crash while the file was being created leaves it empty; that is a database with no tables.
TEST_F(SqliteSettingsStore, EmptyFileOpensAsAFreshStore) {
  WriteBytes(File(), "");
  {
    Store store(dir.Path());
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("coins", 2);
  }
  Store reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("coins"), 2);
  EXPECT_THAT(MovedAside(dir.Path()), IsEmpty());
  EXPECT_THAT(log.AtLeast(LogLevel::Warning), IsEmpty());
}

TEST_F(SqliteSettingsStore, IgnoresEntriesItCannotReadAndKeepsTheRest) {
  { Store create(dir.Path()); }
  {
    RawDb other(File());
    other.Exec(
        "INSERT INTO settings VALUES ('good', 0, 3), ('unknown-kind', 7, 1), ('int-as-text', 0, '3'),"
        " ('int-too-big', 0, 5000000000), ('float-as-int', 1, 2), ('float-too-big', 1, 1e300)");
  }
  {
    Store store(dir.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("good"), 3);
    for (const char* key : {"unknown-kind", "int-as-text", "int-too-big", "float-as-int", "float-too-big"})
      EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_THAT(log.AtLeast(LogLevel::Warning), ElementsAre(HasSubstr("ignored 5 unreadable entries")));
    store.SetInt("unknown-kind", 4);
  }
  Store reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("unknown-kind"), 4);
  EXPECT_THAT(MovedAside(dir.Path()), IsEmpty());
}

TEST_F(SqliteSettingsStore, MovesTheWalAndShmCompanionsWithTheFile) {
  WriteBytes(File(), Garbage());
  WriteBytes(dir.Path() / "settings.db-wal", "wal of the broken file");
  WriteBytes(dir.Path() / "settings.db-shm", "shm of the broken file");
  {
    Store store(dir.Path(), PinnedClock());
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("coins", 1);
  }
  const std::string moved = dir.Path() / MovedName;
  EXPECT_EQ(ReadBytes(moved), Garbage());
  EXPECT_EQ(ReadBytes(moved + "-wal"), "wal of the broken file");
  EXPECT_EQ(ReadBytes(moved + "-shm"), "shm of the broken file");
  Store reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("coins"), 1);
}

// A name is free only when the file and both companions are: here the first is taken outright
// and the second through a companion.
TEST_F(SqliteSettingsStore, NumbersTheMovedFileWhenTheNameIsTaken) {
  WriteBytes(File(), Garbage());
  WriteBytes(dir.Path() / MovedName, "earlier");
  WriteBytes(dir.Path() / (std::string(MovedName) + ".1-wal"), "earlier wal");

  Store store(dir.Path(), PinnedClock());
  EXPECT_TRUE(store.IsPersistent());
  const fs::path moved = dir.Path() / (std::string(MovedName) + ".2");
  EXPECT_EQ(ReadBytes(moved), Garbage());
  EXPECT_EQ(ReadBytes(dir.Path() / MovedName), "earlier");
  EXPECT_EQ(ReadBytes(dir.Path() / (std::string(MovedName) + ".1-wal")), "earlier wal");
  EXPECT_THAT(log.AtLeast(LogLevel::Error), ElementsAre(HasSubstr(moved.string())));
}

struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path& folder)> make;
};

class SqliteSettingsStoreUnreadableFile : public SqliteSettingsStore,
                                          public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SqliteSettingsStoreUnreadableFile, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().make(dir.Path());
  const std::string before = ReadBytes(File());
  {
    Store store(dir.Path(), PinnedClock());
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("coins", 12);
  }
  const fs::path moved = dir.Path() / MovedName;
  EXPECT_EQ(ReadBytes(moved), before);
  EXPECT_THAT(log.AtLeast(LogLevel::Error), ElementsAre(HasSubstr("moved it aside to '" + moved.string() + "'")));

  // The fresh file is ours: it reopens without a word and holds what was set since, alone.
  testing::LogCapture reopenLog;
  {
    Store reopened(dir.Path(), PinnedClock());
    EXPECT_EQ(reopened.GetInt("coins"), 12);
  }
  EXPECT_THAT(reopenLog.AtLeast(LogLevel::Warning), IsEmpty());
  // Moved once: the file, with whatever companions SQLite left beside it.
  EXPECT_THAT(MovedAside(dir.Path()), AllOf(Contains(MovedName), Each(StartsWith(MovedName))));
  EXPECT_THAT(RawDb(File()).Column("SELECT key FROM settings"), ElementsAre("coins"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteSettingsStoreUnreadableFile,
    ::testing::Values(
        UnreadableCase{"GarbageBytes", [](const fs::path& folder) { WriteBytes(folder / "settings.db", Garbage()); }},
        UnreadableCase{"DamagedTablePage",
                       [](const fs::path& folder) {
                         {
                           Store store(folder);
                           for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
                         }
                         // Page 1 is the schema; page 2 is the settings table's root.
                         std::string bytes = ReadBytes(folder / "settings.db");
                         ASSERT_GE(bytes.size(), 8192u);
                         std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xA5');
                         WriteBytes(folder / "settings.db", bytes);
                       }},
        UnreadableCase{"SettingsTableOfAnotherShape",
                       [](const fs::path& folder) {
                         RawDb(folder / "settings.db")
                             .Exec("CREATE TABLE settings(name TEXT, score INTEGER); INSERT INTO settings VALUES('best', 10)");
                       }},
        UnreadableCase{"SettingsIsAView",
                       [](const fs::path& folder) {
                         RawDb(folder / "settings.db").Exec("CREATE VIEW settings AS SELECT 'k' AS key, 0 AS kind, 1 AS value");
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnusableCase {
  const char* name;
  /// Prepares the place and returns the data folder to open.
  std::function<fs::path(const fs::path& temp)> make;
};

class SqliteSettingsStoreUnusableFolder : public SqliteSettingsStore,
                                          public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(SqliteSettingsStoreUnusableFolder, FallsBackToMemoryAndSaysSo) {
  const fs::path folder = GetParam().make(dir.Path());
  Store store(folder);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_THAT(log.AtLeast(LogLevel::Error), ElementsAre(HasSubstr("settings will not be kept")));

  store.SetInt("coins", 5);
  store.SetString("name", "Gruff");
  store.DeleteKey("name");
  store.Save();
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_FALSE(store.HasKey("name"));
  EXPECT_EQ(store.PendingChanges(), 0u);
  EXPECT_THAT(MovedAside(folder), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteSettingsStoreUnusableFolder,
                         ::testing::Values(UnusableCase{"FolderUnderAPlainFile",
                                                        [](const fs::path& temp) {
                                                          WriteBytes(temp / "plain-file", "x");
                                                          return temp / "plain-file" / "data";
                                                        }},
                                           UnusableCase{"DatabaseIsAFolder",
                                                        [](const fs::path& temp) {
                                                          fs::create_directories(temp / "data" / "settings.db");
                                                          return temp / "data";
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailedChangeCase {
  const char* name;
  std::function<void(ISettingsStore&)> change;
  /// Everything the store holds afterwards.
  std::map<std::string, SettingValue> after;
};

class SqliteSettingsStoreFailedChange : public SqliteSettingsStore,
                                        public ::testing::WithParamInterface<FailedChangeCase> {
 protected:
  void ExpectHoldsExactly(const ISettingsStore& store) {
    for (const char* key : {"kept", "gone", "coins", "fresh"}) {
      const auto it = GetParam().after.find(key);
      const SettingValue* value = store.Find(key);
      if (it == GetParam().after.end()) {
        EXPECT_EQ(value, nullptr) << key;
      } else {
        EXPECT_EQ(value != nullptr ? std::optional(*value) : std::nullopt, std::optional(it->second)) << key;
      }
    }
  }
};

// Another connection holds the write lock and the store does not wait: the change fails, is
// logged, reads as made, and reaches the file at the first Save() after the lock is gone.
TEST_P(SqliteSettingsStoreFailedChange, IsKeptAndWrittenByTheNextSave) {
  SqliteSettingsStoreDef impatient;
  impatient.BusyTimeoutMs = 0;
  {
    Store store(dir.Path(), impatient);
    store.SetInt("kept", 1);
    store.SetString("gone", "two");
    ASSERT_THAT(log.AtLeast(LogLevel::Warning), IsEmpty());

    RawDb other(File());
    other.Exec("BEGIN IMMEDIATE");
    GetParam().change(store);
    EXPECT_THAT(log.AtLeast(LogLevel::Error), Not(IsEmpty()));
    EXPECT_GT(store.PendingChanges(), 0u);
    ExpectHoldsExactly(store);

    store.Save();
    EXPECT_GT(store.PendingChanges(), 0u) << "the lock is still held";
    other.Exec("COMMIT");
    store.Save();
    EXPECT_EQ(store.PendingChanges(), 0u);
  }
  Store reopened(dir.Path());
  ExpectHoldsExactly(reopened);
  EXPECT_EQ(RawDb(File()).Column("SELECT key FROM settings").size(), GetParam().after.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteSettingsStoreFailedChange,
    ::testing::Values(
        FailedChangeCase{"Set", [](ISettingsStore& s) { s.SetInt("coins", 5); },
                         {{"kept", 1}, {"gone", std::string("two")}, {"coins", 5}}},
        FailedChangeCase{"ReplaceKind", [](ISettingsStore& s) { s.SetFloat("kept", 1.5f); },
                         {{"kept", 1.5f}, {"gone", std::string("two")}}},
        FailedChangeCase{"Delete", [](ISettingsStore& s) { s.DeleteKey("gone"); }, {{"kept", 1}}},
        FailedChangeCase{"DeleteAllThenSet",
                         [](ISettingsStore& s) {
                           s.DeleteAll();
                           s.SetString("fresh", "yes");
                         },
                         {{"fresh", std::string("yes")}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hopscape
