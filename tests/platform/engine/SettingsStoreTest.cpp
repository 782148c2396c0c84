// The behaviour every settings store shares, run against each store; a file-backed store is also
// checked after closing and reopening it. Then the process-wide access point.
#include "platform/engine/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SqliteSettingsStore.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using ::testing::IsEmpty;

// Supplies a store that lives only in memory. Reopens is false because a second Open yields an
// empty store, so there is nothing to check after closing.
struct MemoryStores {
  static constexpr bool Reopens = false;
  std::unique_ptr<ISettingsStore> Open() { return std::make_unique<MemorySettingsStore>(); }
};

// Supplies a store kept in a temporary folder. Each Open uses the same folder, which is what lets
// a reopened store find the earlier values.
struct SqliteStores {
  static constexpr bool Reopens = true;
  std::unique_ptr<ISettingsStore> Open() {
    auto store = std::make_unique<SqliteSettingsStore>(dir.Path());
    // A store that had fallen back to memory would pass the first round of checks, so persistence
    // is asserted at each opening.
    EXPECT_TRUE(store->IsPersistent());
    return store;
  }
  testing::TempDir dir;
};

template <class Stores>
class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override { store = stores.Open(); }
  // Ordinary use never warns: a store that quietly failed a write and served it from memory
  // would otherwise look right until the next start.
  void TearDown() override { EXPECT_THAT(log.AtLeast(LogLevel::Warning), IsEmpty()); }

  /// Runs `check` on the store and, for a store kept in a file, again after reopening it.
  template <class Check>
  void ExpectNowAndAfterReopen(Check check) {
    {
      SCOPED_TRACE("as written");
      check(*store);
    }
    // Decided at compile time by the kind of store; the memory store gets the first round only.
    if constexpr (Stores::Reopens) {
      // The old store has to be destroyed first. The assignment alone would open the second store
      // while the first still held the files.
      store.reset();
      store = stores.Open();
      SCOPED_TRACE("after reopening");
      check(*store);
    }
  }

  // Members are destroyed in reverse order: the store closes before its folder goes, and the
  // capture outlasts both. Being a member, the capture is also in place before SetUp opens the
  // store, so warnings from opening count too.
  testing::LogCapture log;
  Stores stores;
  std::unique_ptr<ISettingsStore> store;
};

// Gives the typed suites readable names, Memory and Sqlite, in place of the bare type index.
struct StoreNames {
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryStores> ? "Memory" : "Sqlite";
  }
};
using StoreKinds = ::testing::Types<MemoryStores, SqliteStores>;
TYPED_TEST_SUITE(SettingsStore, StoreKinds, StoreNames);

// Calls the setter that matches the kind held by the value. A variant holds one alternative at a
// time, so one of the three branches runs.
void Set(ISettingsStore& store, std::string_view key, const SettingValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Floats compare by bits, so -0 stays -0; any NaN matches any NaN.
void ExpectHolds(const ISettingsStore& store, const std::string& key, const SettingValue& want) {
  SCOPED_TRACE("key '" + key + "'");
  const SettingValue* got = store.Find(key);
  // A fatal assertion leaves only this helper, so a loop over many keys goes on and the trace
  // tells which key failed.
  ASSERT_NE(got, nullptr);
  // The kinds must agree before the values are compared, since std::get<float> below throws on a
  // value of another kind.
  ASSERT_EQ(got->index(), want.index());
  if (const auto* f = std::get_if<float>(&want)) {
    const float g = std::get<float>(*got);
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(g));
    } else {
      EXPECT_EQ(std::memcmp(&g, f, sizeof g), 0) << g << " != " << *f;
    }
  } else {
    EXPECT_EQ(*got, want);
  }
}

TYPED_TEST(SettingsStore, KeepsEveryValueOfEachKind) {
  // Values that a careless storage form would change. The digits "123" must come back as a string,
  // not a number, and "a\0b" is built with its length of 3 because a C string would end after the
  // a. The smallest denormal is lost if it is flushed to zero, and SQLite turns a NaN bound as a
  // double into NULL.
  const std::vector<std::pair<std::string, SettingValue>> values = {
      {"int.zero", 0},
      {"int.negative", -42},
      {"int.min", std::numeric_limits<std::int32_t>::min()},
      {"int.max", std::numeric_limits<std::int32_t>::max()},
      {"float.fraction", 0.1f},
      {"float.whole", 3.0f},
      {"float.negative-zero", -0.0f},
      {"float.lowest", std::numeric_limits<float>::lowest()},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.infinity", std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"string.empty", std::string()},
      {"string.digits", std::string("123")},
      {"string.inner-nul", std::string("a\0b", 3)},
      {"string.long", std::string(100000, 'x')},
      {"string.unicode", std::string("\xF0\x9F\x90\x90 ch\xC3\xA8vre \xE3\x83\xA4\xE3\x82\xAE")},
  };
  // The explicit this-> is needed throughout these tests: a typed test is a class template, and
  // names from its dependent base are not found without it.
  for (const auto& [key, value] : values) Set(*this->store, key, value);

  this->ExpectNowAndAfterReopen([&](const ISettingsStore& store) {
    for (const auto& [key, value] : values) ExpectHolds(store, key, value);
  });
}

TYPED_TEST(SettingsStore, MissingKeyReadsAsTheDefault) {
  // Keeps the store from being empty and serves as the near match for the prefix and letter-case
  // checks at the end.
  this->store->SetInt("present", 5);
  const ISettingsStore& store = *this->store;
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_EQ(store.Find("absent"), nullptr);
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", 7), 7);
  EXPECT_EQ(store.GetFloat("absent"), 0.0f);
  EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
  // Keys match whole: neither a prefix nor another case finds a value.
  EXPECT_FALSE(store.HasKey("pres"));
  EXPECT_FALSE(store.HasKey("Present"));
}

// Every pair of kinds: the key ends up holding the second value alone, and getters of the other
// kinds see their default.
TYPED_TEST(SettingsStore, KeyHoldsOnlyTheKindSetLast) {
  const std::vector<SettingValue> samples = {std::int32_t{5}, 2.5f, std::string("text")};
  const SettingValue replacement[] = {std::int32_t{-9}, -0.25f, std::string("other")};
  std::vector<std::pair<std::string, SettingValue>> expected;
  for (std::size_t first = 0; first < samples.size(); ++first) {
    for (std::size_t then = 0; then < samples.size(); ++then) {
      // The key records the pair: k02 first holds the int 5 and then the string "other", while k00
      // goes from 5 to -9 within one kind.
      const std::string key = "k" + std::to_string(first) + std::to_string(then);
      Set(*this->store, key, samples[first]);
      Set(*this->store, key, replacement[then]);
      expected.emplace_back(key, replacement[then]);
    }
  }

  this->ExpectNowAndAfterReopen([&](const ISettingsStore& store) {
    for (const auto& [key, value] : expected) {
      SCOPED_TRACE("key " + key);
      EXPECT_TRUE(store.HasKey(key));
      const std::size_t kind = value.index();
      // No sample equals 111 or "default", so getting one back proves that the fallback was used.
      // For k01, holding -0.25f, GetInt gives 111, GetFloat -0.25 and GetString "default".
      EXPECT_EQ(store.GetInt(key, 111), kind == 0 ? std::get<0>(value) : 111);
      EXPECT_EQ(store.GetFloat(key, 111.0f), kind == 1 ? std::get<1>(value) : 111.0f);
      EXPECT_EQ(store.GetString(key, "default"), kind == 2 ? std::get<2>(value) : "default");
    }
  });
}

TYPED_TEST(SettingsStore, DeleteKeyRemovesThatKeyAlone) {
  ISettingsStore& store = *this->store;
  store.SetInt("gone", 1);
  store.SetString("kept", "stays");
  store.SetFloat("back", 1.5f);
  store.DeleteKey("gone");
  store.DeleteKey("back");
  // The key returns as another kind. If the deleted 1.5f survived anywhere, GetFloat below would
  // find it instead of giving -1.
  store.SetInt("back", 3);
  // Deleting an unknown key is ordinary use, so it must not log a warning; TearDown checks that.
  store.DeleteKey("never-set");

  this->ExpectNowAndAfterReopen([](const ISettingsStore& store) {
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", -1), -1);
    EXPECT_EQ(store.GetString("kept"), "stays");
    EXPECT_EQ(store.GetInt("back"), 3);
    EXPECT_EQ(store.GetFloat("back", -1.0f), -1.0f);
    EXPECT_FALSE(store.HasKey("never-set"));
  });
}

TYPED_TEST(SettingsStore, DeleteAllRemovesEveryKeyAndTheStoreGoesOn) {
  ISettingsStore& store = *this->store;
  store.SetInt("a", 1);
  store.SetFloat("b", 2.0f);
  store.SetString("c", "3");
  store.DeleteAll();
  // Written after the clearing, to show that the store still accepts values and that the clearing
  // does not swallow later writes.
  store.SetInt("after", 4);

  this->ExpectNowAndAfterReopen([](const ISettingsStore& store) {
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt("after"), 4);
  });
}

// One key, named after the case, with its starting value, the amounts added in turn and the sum
// expected after the last one.
struct AddCase {
  const char* name;
  std::optional<SettingValue> before;  // what the key holds, saved, before the additions
  std::vector<std::int32_t> amounts;
  std::int32_t sum;
};

// Additions add to what is stored; a key of another kind or none counts as 0; sums stay in range.
TYPED_TEST(SettingsStore, AddIntAddsToWhatTheKeyHolds) {
  constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
  // Other kinds are not converted: 1.5f plus 4 gives 4, and "7" plus 1 gives 1. The limit applies
  // after each addition, not to the total: in the last case max + 1 stays at max, and adding -1
  // then gives max - 1, where a sum limited only at the end would give max.
  const std::vector<AddCase> cases = {
      {"absent", std::nullopt, {3}, 3},
      {"int", 5, {-2}, 3},
      {"several", 1, {2, 3, 4}, 10},
      {"float", 1.5f, {4}, 4},
      {"string", std::string("7"), {1}, 1},
      {"up-to-max", max - 1, {1, 1, 5}, max},
      {"down-to-min", min + 1, {-2}, min},
      {"back-from-max", max, {1, -1}, max - 1},
  };
  ISettingsStore& store = *this->store;
  for (const auto& c : cases)
    if (c.before) Set(store, c.name, *c.before);
  // Saved first, so that the additions have to build on stored values and not on writes still
  // waiting.
  store.Save();
  for (const auto& c : cases) {
    std::int32_t returned = 0;
    for (const std::int32_t amount : c.amounts) returned = store.AddInt(c.name, amount);
    EXPECT_EQ(returned, c.sum) << c.name;
  }
  this->ExpectNowAndAfterReopen([&](const ISettingsStore& store) {
    // The sum is an int, so this also demands that the keys that held a float or a string now hold
    // an int.
    for (const auto& c : cases) ExpectHolds(store, c.name, c.sum);
  });
}

// Keys and values are bytes to the store: nothing in them is read as SQL, a pattern or a
// terminator.
TYPED_TEST(SettingsStore, KeysAndValuesAreKeptByteForByte) {
  // Near neighbours stand together on purpose: a store that trimmed spaces, ignored case or
  // stopped at the NUL would merge several of them with "key". The length 8 keeps the part after
  // the NUL in the key.
  const std::vector<std::string> keys = {
      "",
      "key",
      "Key",
      " key",
      "key ",
      std::string("key\0tail", 8),
      "cl\xC3\xA9",
      "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
      "\xF0\x9F\x90\x90",
      "it's",
      "\"quoted\"",
      "'; DROP TABLE settings; --",
      "x' OR '1'='1",
      "?1",
      "NULL",
      "%",
      "_",
      std::string(1000, 'k'),
  };
  ISettingsStore& store = *this->store;
  // The index makes each value unique, so two keys that fell together show as a wrong value: "key"
  // must read "key|1" and "Key" must read "Key|2".
  for (std::size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], keys[i] + "|" + std::to_string(i));
  // Were a key used as a pattern, these would take others with them.
  store.DeleteKey("%");
  store.DeleteKey("_");
  store.DeleteKey("x' OR '1'='1");

  this->ExpectNowAndAfterReopen([&](const ISettingsStore& store) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const bool deleted = keys[i] == "%" || keys[i] == "_" || keys[i] == "x' OR '1'='1";
      EXPECT_EQ(store.HasKey(keys[i]), !deleted) << "key #" << i;
      if (!deleted) {
        EXPECT_EQ(store.GetString(keys[i]), keys[i] + "|" + std::to_string(i)) << "key #" << i;
      }
    }
  });
}

// The access point, in a world of the test's own.
using Settings = testing::WorldTest;

TEST_F(Settings, StoreWithoutInstallIsOneWorkingMemoryStore) {
  testing::LogCapture log;
  // The alias above hides the class of the same name, so the class has to be written with its
  // namespace.
  ISettingsStore& store = hopscape::Settings::Store();
  EXPECT_TRUE(log.Contains("will not be kept"));
  store.SetInt("coins", 3);
  // The fallback is created once and kept. A new one per call would lose the coins set just
  // before.
  EXPECT_EQ(&hopscape::Settings::Store(), &store);
  EXPECT_EQ(hopscape::Settings::Store().GetInt("coins"), 3);
}

TEST_F(Settings, InstallReplacesTheStoreAndHandsBackThePrevious) {
  auto first = std::make_unique<MemorySettingsStore>();
  // The raw pointer is taken before the move, which leaves `first` null, and serves to recognise
  // the store later.
  ISettingsStore* firstPtr = first.get();
  EXPECT_EQ(hopscape::Settings::Install(std::move(first)), nullptr);
  EXPECT_EQ(&hopscape::Settings::Store(), firstPtr);

  auto second = std::make_unique<MemorySettingsStore>();
  second->SetInt("coins", 9);
  ISettingsStore* secondPtr = second.get();
  // Ownership of the replaced store passes to the caller, so the first store stays alive until the
  // end of the test.
  const auto previous = hopscape::Settings::Install(std::move(second));
  EXPECT_EQ(previous.get(), firstPtr);
  EXPECT_EQ(&hopscape::Settings::Store(), secondPtr);
  EXPECT_EQ(hopscape::Settings::Store().GetInt("coins"), 9);

  // Uninstalling falls back to a fresh memory store, not to a dangling one.
  EXPECT_EQ(hopscape::Settings::Install(nullptr).get(), secondPtr);
  // The store holding the 9 coins died with the temporary returned by the statement above, so this
  // answer must come from a new one.
  EXPECT_FALSE(hopscape::Settings::Store().HasKey("coins"));
}

}  // namespace
}  // namespace hopscape
