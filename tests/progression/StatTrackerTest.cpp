/*
 * Checks the player statistics kept in the settings store: their keys, defaults, increments,
 * running average and best values. The fixture installs a WatchedStore as the global settings, so
 * what StatTracker writes can be read back through Settings::Store() under the full key. The same
 * store counts writes and flushes, which lets tests prove that a read or a beaten offer leaves the
 * store untouched. The average depends on two stored values, the games played and the previous
 * average, so tests that seed a history set both before recording a round.
 */
#include "progression/StatTracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/MemorySettingsStore.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// An in-memory store that also remembers every write and flush.
class WatchedStore final : public ISettingsStore {
 public:
  std::vector<std::string> Writes;
  int Saves = 0;

  const SettingValue* Find(std::string_view key) const override { return _inner.Find(key); }
  // The key is noted before the value is passed on, so a write counts even when it stores the
  // value already there.
  void Put(std::string_view key, SettingValue value) override {
    Writes.emplace_back(key);
    _inner.Put(key, std::move(value));
  }
  void DeleteKey(std::string_view key) override { _inner.DeleteKey(key); }
  void DeleteAll() override { _inner.DeleteAll(); }
  // Counts the flush without forwarding it, as the entries live in memory and stay readable either
  // way.
  void Save() override { ++Saves; }
  const MemorySettingsStore::Map& Entries() const { return _inner.Entries(); }

 private:
  MemorySettingsStore _inner;
};

class StatTrackerTest : public testing::WorldTest {
 protected:
  StatTrackerTest() {
    auto owned = std::make_unique<WatchedStore>();
    // The raw pointer is taken before ownership moves to Settings, and it stays usable only while
    // that store is installed.
    store = owned.get();
    Settings::Install(std::move(owned));
  }

  WatchedStore* store;
};

TEST_F(StatTrackerTest, EveryStatisticLivesUnderStatsAndItsName) {
  struct Case {
    std::string_view Name;
    const char* Key;
  };
  const Case cases[] = {
      {StatTracker::GAMES_PLAYED, "statsGamesPlayed"},     {StatTracker::AVERAGE_TIME_SECONDS, "statsAverageTime"},
      {StatTracker::BEST_TIME_SECONDS, "statsBestTime"},   {StatTracker::CREEPS_STOMPED, "statsCreepsStomped"},
      {StatTracker::SUNGLASSES, "statsSunglasses"},        {StatTracker::BOUNCE_STREAK, "statsBounceStreak"},
      {StatTracker::POWERUPS_USED, "statsPowerupsUsed"},   {StatTracker::HATS_KNOCKED, "statsHatsKnocked"},
      {StatTracker::GEMS_COLLECTED, "statsGemsCollected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    // Each key is written first as an int and then as a float, so the second write must replace
    // the first entry and not sit beside it.
    StatTracker::SetInt(c.Name, 42);
    EXPECT_EQ(Settings::Store().GetInt(c.Key, -1), 42);
    StatTracker::SetFloat(c.Name, 2.5f);
    EXPECT_EQ(Settings::Store().GetFloat(c.Key, -1.0f), 2.5f);
  }
  // One entry per statistic shows that no two names share a key and that nothing else was written.
  EXPECT_EQ(store->Entries().size(), std::size(cases));
}

TEST_F(StatTrackerTest, MissingStatisticsReadAsTheCallersDefault) {
  EXPECT_EQ(StatTracker::GetInt(StatTracker::GEMS_COLLECTED, 0), 0);
  EXPECT_EQ(StatTracker::GetInt(StatTracker::GEMS_COLLECTED, 7), 7);
  EXPECT_EQ(StatTracker::GetFloat(StatTracker::AVERAGE_TIME_SECONDS, 1.25f), 1.25f);
  // Falling back to a default must not store it, or a later read with another default would get
  // the old one.
  EXPECT_TRUE(store->Writes.empty());
}

TEST_F(StatTrackerTest, IncrementAddsToTheStoredCountAndReturnsTheSum) {
  // A missing count starts from 0, so the sums run 0 + 1 = 1, 1 + 3 = 4 and 4 - 2 = 2.
  EXPECT_EQ(StatTracker::IncrementInt(StatTracker::HATS_KNOCKED, 1), 1);
  EXPECT_EQ(StatTracker::IncrementInt(StatTracker::HATS_KNOCKED, 3), 4);
  EXPECT_EQ(StatTracker::IncrementInt(StatTracker::HATS_KNOCKED, -2), 2);
  EXPECT_EQ(Settings::Store().GetInt("statsHatsKnocked"), 2);
}

TEST_F(StatTrackerTest, AStompCountsInTheTotalAndUnderItsKind) {
  StatTracker::IncrementInt(StatTracker::CREEPS_STOMPED, 1);
  // The per-kind count is a separate statistic whose name is the total's name plus the kind.
  // Neither increment touches the other, so a stomp needs both calls.
  StatTracker::IncrementInt(std::string(StatTracker::CREEPS_STOMPED) + "Potato", 1);
  StatTracker::IncrementInt(StatTracker::CREEPS_STOMPED, 1);
  StatTracker::IncrementInt(std::string(StatTracker::CREEPS_STOMPED) + "Pea", 1);
  EXPECT_EQ(Settings::Store().GetInt("statsCreepsStomped"), 2);
  EXPECT_EQ(Settings::Store().GetInt("statsCreepsStompedPotato"), 1);
  EXPECT_EQ(Settings::Store().GetInt("statsCreepsStompedPea"), 1);
  EXPECT_FALSE(Settings::Store().HasKey("statsCreepsStompedHotdog"));
}

TEST_F(StatTrackerTest, RoundEndsCountGamesAndKeepTheRunningAverage) {
  struct Case {
    std::vector<float> Rounds;  // seconds
    float Average;
  };
  // Averages fold in one round at a time: 3, 6, 9 and 30 pass through 3, 4.5 and 6 before reaching
  // 12.
  const Case cases[] = {
      {{12.5f}, 12.5f},
      {{10.0f, 20.0f}, 15.0f},
      {{3.0f, 6.0f, 9.0f, 30.0f}, 12.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rounds.size());
    // The cases share one store, so the history and the flush count are both cleared, or earlier
    // rounds would enter the next average.
    Settings::Store().DeleteAll();
    store->Saves = 0;
    float last = 0;
    for (const float seconds : c.Rounds) last = StatTracker::RecordRoundEnd(seconds);
    EXPECT_FLOAT_EQ(last, c.Average);
    EXPECT_FLOAT_EQ(Settings::Store().GetFloat("statsAverageTime"), c.Average);
    EXPECT_EQ(Settings::Store().GetInt("statsGamesPlayed"), static_cast<int>(c.Rounds.size()));
    EXPECT_EQ(store->Saves, static_cast<int>(c.Rounds.size())) << "each round end is flushed";
  }
}

TEST_F(StatTrackerTest, RoundEndFoldsIntoAStoredHistoryAndLogsIt) {
  // Five games averaging 20 s, then one of 50 s: (50 + 20 * 5) / 6 = 25.
  StatTracker::SetInt(StatTracker::GAMES_PLAYED, 5);
  StatTracker::SetFloat(StatTracker::AVERAGE_TIME_SECONDS, 20.0f);
  testing::LogCapture log;
  EXPECT_FLOAT_EQ(StatTracker::RecordRoundEnd(50.0f), 25.0f);
  EXPECT_TRUE(log.Contains("Saved new average: 25"));
}

TEST_F(StatTrackerTest, ABestIsStoredOnlyWhenBeaten) {
  struct Case {
    int Offered;
    bool Stored;
    int Best;
  };
  StatTracker::SetInt(StatTracker::BOUNCE_STREAK, 6);
  // The order matters, since each case starts from the best left by the one before: 9 beats 6 and
  // is stored, then a second 9 only equals it and is refused.
  for (const Case c : {Case{6, false, 6}, Case{4, false, 6}, Case{9, true, 9}, Case{9, false, 9}}) {
    SCOPED_TRACE(c.Offered);
    // Drops the earlier writes, including the seeding SetInt, so the count below belongs to this
    // one offer.
    store->Writes.clear();
    EXPECT_EQ(StatTracker::SetIntIfHigher(StatTracker::BOUNCE_STREAK, c.Offered), c.Stored);
    EXPECT_EQ(store->Writes.size(), c.Stored ? 1u : 0u) << "an equal or lower streak must not rewrite the key";
    EXPECT_EQ(StatTracker::GetInt(StatTracker::BOUNCE_STREAK, 0), c.Best);
  }
}

TEST_F(StatTrackerTest, FlushSavesTheStore) {
  StatTracker::Flush();
  EXPECT_EQ(store->Saves, 1);
}

}  // namespace
}  // namespace hopscape
