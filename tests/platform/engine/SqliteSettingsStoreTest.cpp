// What the file-backed store adds to the shared behaviour (SettingsStoreTest.cpp): changes reach
// the file through the writer by Save(), increments add to the stored row, unreadable files are
// moved aside, read-only files are used, unusable folders fall back to memory, and failed writes
// are kept and retried.
#include "platform/engine/SqliteSettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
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

// A missing file reads as an empty string rather than an error, so comparing with non-empty text
// also proves that the file exists.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file and creates it if needed, but not its folder, which must already exist.
// Binary mode on both sides keeps byte offsets and comparisons exact.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Garbage() {
  // The 48-byte sentence is appended whole until the size reaches 5000, giving 105 copies or 5040
  // bytes. The result is the same on each call, so tests can compare a moved file with a fresh
  // Garbage().
  std::string bytes;
  while (bytes.size() < 5000) bytes += "not a database, only a goat's notes on jumping. ";
  return bytes;
}

std::vector<std::string> MovedAside(const fs::path& folder) {
  std::vector<std::string> names;
  // With an error code, a folder that cannot be listed gives an empty range instead of an
  // exception. The unusable-folder cases need this, since one of their folders cannot exist.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // A prefix match, so numbered names and the -wal and -shm companions are returned too, in
    // whatever order the file system lists them.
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
// Spells the instant of PinnedClock() as year, month, day, then hour, minute, second. The two must
// change together.
constexpr const char* MovedName = "settings.db.corrupt-20261222-184400";

/// A second connection to the settings file, as another process would hold it.
class RawDb {
 public:
  // Creates the file when absent, which lets a test case lay down its own database before any
  // store has run. The check is non-fatal because gtest's fatal assertions cannot be used in a
  // constructor.
  explicit RawDb(const fs::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  }
  // Closing also rolls back a transaction left open and so releases its lock. A null handle is
  // accepted.
  ~RawDb() { sqlite3_close_v2(_db); }
  // A copy would close the same connection twice.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs all statements in a semicolon-separated string, stopping at the first that fails.
  void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(_db); }
  /// The first column of every row, as text.
  std::vector<std::string> Column(const char* sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
    // If preparing failed, the statement is still null: stepping it returns an error code, the
    // loop is skipped and finalizing null does nothing. The selected column must hold no NULL, for
    // which SQLite hands back a null pointer.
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
  // Two missing levels, so creating just the last folder would not be enough.
  const fs::path folder = dir.Path() / "nested" / "deeper";
  Store store(folder);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.File(), folder / "settings.db");
  EXPECT_TRUE(fs::is_regular_file(store.File()));
  EXPECT_THAT(log.AtLeast(LogLevel::Warning), IsEmpty());
}

// Another connection sees each change while the store is still open: nothing waits for closing,
// so a crash after Save() cannot lose it.
TEST_F(SqliteSettingsStore, EveryChangeIsInTheFileAfterSave) {
  Store store(dir.Path());
  store.SetInt("coins", 7);
  store.SetString("name", "Gruff");
  store.SetInt("gone", 1);
  store.DeleteKey("gone");
  store.Save();
  EXPECT_EQ(store.PendingChanges(), 0u);

  RawDb other(File());
  EXPECT_THAT(other.Column("PRAGMA journal_mode"), ElementsAre("wal"));
  EXPECT_THAT(other.Column("SELECT key || '=' || value FROM settings ORDER BY key"),
              ElementsAre("coins=7", "name=Gruff"));
}

// Two stores on one file, as two copies of the game would be: each adds to the stored count, not
// to the one it read when it opened.
TEST_F(SqliteSettingsStore, IncrementsAddToTheStoredRowNotToTheValueReadAtOpen) {
  { Store(dir.Path()).SetInt("stomps", 10); }
  {
    Store first(dir.Path());
    Store second(dir.Path());
    EXPECT_EQ(first.AddInt("stomps", 2), 12);
    first.Save();
    EXPECT_EQ(second.AddInt("stomps", 3), 13) << "reads its own copy";
    second.Save();
  }
  EXPECT_EQ(Store(dir.Path()).GetInt("stomps"), 15);
}

// A crash while the file was being created leaves it empty; that is a database with no tables.
TEST_F(SqliteSettingsStore, EmptyFileOpensAsAFreshStore) {
  WriteBytes(File(), "");
  {
    // The inner scope closes this store first, so the value read below has to come from the file.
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
    // The table was made by the store that has just closed. This connection closes in turn before
    // the next store loads the rows.
    RawDb other(File());
    // The columns are key, kind and value; kind 0 is read as an integer and kind 1 as a float. Of
    // the six rows only 'good' fits: 5000000000 is above the 32-bit limit of 2147483647, 1e300 is
    // above the float limit of about 3.4e38, and the others have an unknown kind or a value stored
    // as the wrong type.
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
    // One warning with a total, not one per row.
    EXPECT_THAT(log.AtLeast(LogLevel::Warning), ElementsAre(HasSubstr("ignored 5 unreadable entries")));
    // The ignored row is still in the table under this key, so the write has to replace it. The
    // reopened store reading 4 shows that it did.
    store.SetInt("unknown-kind", 4);
  }
  Store reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("unknown-kind"), 4);
  // Bad rows alone do not condemn the file.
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
  // Held as a string so that the companion suffixes can be appended to the full path.
  const std::string moved = dir.Path() / MovedName;
  EXPECT_EQ(ReadBytes(moved), Garbage());
  // Companions keep their suffix after the new name, so the moved set still belongs together and
  // the fresh database does not start beside an old log.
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
  // The plain name is taken, .1 is ruled out by its -wal file, so .2 is the first free candidate.
  const fs::path moved = dir.Path() / (std::string(MovedName) + ".2");
  EXPECT_EQ(ReadBytes(moved), Garbage());
  EXPECT_EQ(ReadBytes(dir.Path() / MovedName), "earlier");
  EXPECT_EQ(ReadBytes(dir.Path() / (std::string(MovedName) + ".1-wal")), "earlier wal");
  // A single error that names the final path, so the user can find the old settings.
  EXPECT_THAT(log.AtLeast(LogLevel::Error), ElementsAre(HasSubstr(moved.string())));
}

// The name becomes the test's suffix, and make leaves an unreadable settings.db in the given
// folder.
struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path& folder)> make;
};

class SqliteSettingsStoreUnreadableFile : public SqliteSettingsStore,
                                          public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SqliteSettingsStoreUnreadableFile, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().make(dir.Path());
  // Taken before the store opens. The moved file must match it byte for byte, so the store may not
  // write to a file it is about to reject; even switching it to WAL mode would change the header.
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
    // Under the same pinned time a second move would take the name ending in .1, which still
    // begins with MovedName. The silent reopenLog is what shows that no such move took place.
    Store reopened(dir.Path(), PinnedClock());
    EXPECT_EQ(reopened.GetInt("coins"), 12);
  }
  EXPECT_THAT(reopenLog.AtLeast(LogLevel::Warning), IsEmpty());
  // Moved once: the file, with whatever companions SQLite left beside it.
  EXPECT_THAT(MovedAside(dir.Path()), AllOf(Contains(MovedName), Each(StartsWith(MovedName))));
  // Nothing is salvaged from the old file, even where some of its rows might still be readable.
  EXPECT_THAT(RawDb(File()).Column("SELECT key FROM settings"), ElementsAre("coins"));
}

// The last argument turns each case's name into a test name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteSettingsStoreUnreadableFile,
    ::testing::Values(
        UnreadableCase{"GarbageBytes", [](const fs::path& folder) { WriteBytes(folder / "settings.db", Garbage()); }},
        UnreadableCase{"DamagedTablePage",
                       [](const fs::path& folder) {
                         {
                           // Closing the last connection copies the WAL into the main file.
                           // Without this scope the pages damaged below might not be in
                           // settings.db yet.
                           Store store(folder);
                           // 300 rows of some 50 bytes come to about 15000 bytes, so the table
                           // spreads over several pages.
                           for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
                         }
                         // Page 1 is the schema; page 2 is the settings table's root.
                         std::string bytes = ReadBytes(folder / "settings.db");
                         ASSERT_GE(bytes.size(), 8192u);
                         // Pages count from 1, so with 4096-byte pages page 2 is bytes 4096 to
                         // 8191. The header and schema stay intact: the file opens as a database
                         // and fails only when the table is read.
                         std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xA5');
                         WriteBytes(folder / "settings.db", bytes);
                       }},
        UnreadableCase{"SettingsTableOfAnotherShape",
                       [](const fs::path& folder) {
                         // The temporary connection closes at the end of this statement, before
                         // the store opens the file.
                         RawDb(folder / "settings.db")
                             .Exec("CREATE TABLE settings(name TEXT, score INTEGER); INSERT INTO settings VALUES('best', 10)");
                       }},
        UnreadableCase{"SettingsIsAView",
                       [](const fs::path& folder) {
                         // The view has the columns key, kind and value and one well-formed row,
                         // so a plain SELECT succeeds. SQLite views cannot be written to directly,
                         // though, so such a file could never take a change.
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
  // One error at opening; the changes that follow add no checks on the log.
  EXPECT_THAT(log.AtLeast(LogLevel::Error), ElementsAre(HasSubstr("settings will not be kept")));

  store.SetInt("coins", 5);
  store.SetString("name", "Gruff");
  store.DeleteKey("name");
  store.Save();
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_FALSE(store.HasKey("name"));
  // With no file to write to, changes are finished once they are in memory and none are counted as
  // waiting.
  EXPECT_EQ(store.PendingChanges(), 0u);
  // A place that cannot be used is not a corrupt file, so nothing is renamed.
  EXPECT_THAT(MovedAside(folder), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteSettingsStoreUnusableFolder,
                         ::testing::Values(UnusableCase{"FolderUnderAPlainFile",
                                                        [](const fs::path& temp) {
                                                          // A folder cannot be created beneath a regular file,
                                                          // whatever the user's permissions.
                                                          WriteBytes(temp / "plain-file", "x");
                                                          return temp / "plain-file" / "data";
                                                        }},
                                           UnusableCase{"DatabaseIsAFolder",
                                                        [](const fs::path& temp) {
                                                          // The data folder itself is fine here, but SQLite
                                                          // cannot open a directory as its database.
                                                          fs::create_directories(temp / "data" / "settings.db");
                                                          return temp / "data";
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `body` in a child process that cannot write `folder` (as nobody when we are root, who may
// write anywhere) and returns what it printed.
std::string RunWithoutWriteAccess(const fs::path& folder, const std::function<std::string()>& body) {
  std::vector<fs::path> paths = {folder};
  for (const auto& entry : fs::directory_iterator(folder)) paths.push_back(entry.path());
  for (const auto& path : paths) fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  int out[2];
  EXPECT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const std::string text = body();
    const bool written = ::write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(written ? 0 : 4);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  for (const auto& path : paths) fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  return text;
}

struct ReadOnlyCase {
  const char* name;
  /// Leaves the folder's file with coins = 7 and name = Gruff.
  std::function<void(const fs::path& folder)> make;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class SqliteSettingsStoreReadOnlyFolder : public SqliteSettingsStore,
                                          public ::testing::WithParamInterface<ReadOnlyCase> {};

// The saved settings are played with; changes live for the session; the log says so once.
TEST_P(SqliteSettingsStoreReadOnlyFolder, UsesTheSavedSettingsAndSaysChangesWillNotBeKept) {
  const fs::path folder = dir.Path() / "data";
  fs::create_directories(folder);
  GetParam().make(folder);
  const std::string before = ReadBytes(folder / Store::FILE_NAME);
  const std::string report = RunWithoutWriteAccess(folder, [&] {
    testing::LogCapture childLog;
    std::string out;
    {
      Store store(folder);
      out += "read-only " + std::to_string(store.IsReadOnly()) + ", coins " + std::to_string(store.GetInt("coins")) +
             ", name " + store.GetString("name");
      store.SetInt("coins", 9);
      store.Save();
      out += ", then coins " + std::to_string(store.GetInt("coins"));
    }
    for (const std::string& line : childLog.AtLeast(LogLevel::Warning)) out += "\n" + line;
    return out;
  });
  EXPECT_THAT(report, StartsWith("read-only 1, coins 7, name Gruff, then coins 9\n"));
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
  EXPECT_THAT(report, HasSubstr("changes will not be kept")) << report;
  EXPECT_EQ(ReadBytes(folder / Store::FILE_NAME), before);
  EXPECT_THAT(MovedAside(folder), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteSettingsStoreReadOnlyFolder,
    ::testing::Values(ReadOnlyCase{"ClosedCleanly",
                                   [](const fs::path& folder) {
                                     Store store(folder);
                                     store.SetInt("coins", 7);
                                     store.SetString("name", "Gruff");
                                   }},
                      // A game that was killed leaves its last changes in the journal beside the file.
                      ReadOnlyCase{"LastChangesStillInTheJournal",
                                   [](const fs::path& folder) {
                                     const fs::path live = folder.parent_path() / "live";
                                     { Store(live).SetInt("coins", 1); }
                                     RawDb writer(live / Store::FILE_NAME);
                                     writer.Exec("PRAGMA wal_autocheckpoint=0");
                                     writer.Exec("INSERT OR REPLACE INTO settings VALUES ('coins', 0, 7), ('name', 2, 'Gruff')");
                                     for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"})
                                       fs::copy_file(live / name, folder / name);
                                     ASSERT_GT(fs::file_size(folder / "settings.db-wal"), 0u);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy of the game killed at a random moment, many times over: what was saved before the kill is
// there, the file opens cleanly every time, and nothing is moved aside.
TEST_F(SqliteSettingsStore, KillNineNeverLosesASavedValueNorDamagesTheFile) {
  constexpr int KILLS = 25;
  std::mt19937 random(20270102);
  int saved = 0;  // the highest count a killed child reported saved
  for (int kill = 0; kill < KILLS; ++kill) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(out[0]);
      Store store(dir.Path());
      for (std::int32_t n = store.GetInt("count") + 1;; ++n) {
        store.SetInt("count", n);
        store.SetString("note" + std::to_string(n % 40), std::string(static_cast<std::size_t>(n % 300), 'g'));
        // Every few changes a save, as round ends do; the parent learns what it covered.
        if (n % 3 == 0) {
          store.Save();
          if (::write(out[1], &n, sizeof n) != sizeof n) ::_exit(1);
        }
      }
    }
    ::close(out[1]);
    const int reports = std::uniform_int_distribution<int>(1, 40)(random);
    std::int32_t n = 0;
    for (int i = 0; i < reports; ++i) ASSERT_EQ(::read(out[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
    ::kill(child, SIGKILL);
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    saved = n;

    testing::LogCapture reopenLog;
    Store reopened(dir.Path());
    ASSERT_TRUE(reopened.IsPersistent());
    EXPECT_THAT(reopenLog.AtLeast(LogLevel::Warning), IsEmpty()) << "kill " << kill;
    EXPECT_GE(reopened.GetInt("count"), saved) << "kill " << kill;
  }
  EXPECT_THAT(MovedAside(dir.Path()), IsEmpty());
  EXPECT_THAT(RawDb(File()).Column("PRAGMA integrity_check"), ElementsAre("ok"));
}

struct FailedChangeCase {
  const char* name;
  // Takes the interface, so a case can make changes only through what ISettingsStore offers.
  std::function<void(ISettingsStore&)> change;
  /// Everything the store holds afterwards.
  std::map<std::string, SettingValue> after;
};

class SqliteSettingsStoreFailedChange : public SqliteSettingsStore,
                                        public ::testing::WithParamInterface<FailedChangeCase> {
 protected:
  void ExpectHoldsExactly(const ISettingsStore& store) {
    // These are the keys used by the setup and all cases together. A case that brings a new key
    // must add it here, or its value goes unchecked.
    for (const char* key : {"kept", "gone", "coins", "fresh"}) {
      const auto it = GetParam().after.find(key);
      const SettingValue* value = store.Find(key);
      if (it == GetParam().after.end()) {
        EXPECT_EQ(value, nullptr) << key;
      } else {
        // A missing value becomes nullopt, so it is reported as a mismatch instead of being
        // dereferenced.
        EXPECT_EQ(value != nullptr ? std::optional(*value) : std::nullopt, std::optional(it->second)) << key;
      }
    }
  }
};

// Another connection holds the write lock and the writer does not wait: the change reads as made,
// its commit fails, Save() says so, and the first Save() after the lock is gone writes it.
TEST_P(SqliteSettingsStoreFailedChange, IsKeptAndWrittenByTheNextSave) {
  SqliteSettingsStoreDef impatient;
  impatient.BusyTimeoutMs = 0;
  {
    Store store(dir.Path(), impatient);
    store.SetInt("kept", 1);
    store.SetString("gone", "two");
    store.Save();
    ASSERT_THAT(log.AtLeast(LogLevel::Warning), IsEmpty());

    RawDb other(File());
    other.Exec("BEGIN IMMEDIATE");
    GetParam().change(store);
    ExpectHoldsExactly(store);

    store.Save();
    EXPECT_THAT(log.AtLeast(LogLevel::Error), Not(IsEmpty()));
    EXPECT_GT(store.PendingChanges(), 0u) << "the lock is still held";
    ExpectHoldsExactly(store);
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
        FailedChangeCase{"Add", [](ISettingsStore& s) { s.AddInt("kept", 4); },
                         {{"kept", 5}, {"gone", std::string("two")}}},
        FailedChangeCase{"DeleteAllThenSet",
                         [](ISettingsStore& s) {
                           s.DeleteAll();
                           s.SetString("fresh", "yes");
                         },
                         {{"fresh", std::string("yes")}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hopscape
