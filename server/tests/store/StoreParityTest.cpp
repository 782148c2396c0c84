// The storage parity suite: every engine of StoreFactories() must answer the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include "support/StoreFactories.h"

namespace hopscape::server::testing {
namespace {

class StoreParityTest : public ::testing::TestWithParam<StoreFactory> {
 protected:
  TempFolder folder;
  std::unique_ptr<Store> store = GetParam().Make(folder.Path());
};

// Ranks against a brute-force sort, with many ties, players improving their scores, and pages
// that start inside score buckets.
TEST_P(StoreParityTest, PositionsAndPagesMatchAFullSort) {
  const BoardKey board{"Season X", 0};
  std::mt19937 random(7);
  struct Standing {
    std::string Player;
    std::int32_t Score;
    std::int64_t Reached;
  };
  std::map<std::string, Standing> best;
  store->RunRoundEnd([&](RoundEndTransaction& tx) {
    for (int i = 0; i < 3000; ++i) {
      const std::string player = "p" + std::to_string(random() % 1200);
      // Few distinct scores: ties everywhere, in few buckets and across many.
      const std::int32_t score = static_cast<std::int32_t>((random() % 400) * 37);
      const std::int64_t reached = 1'000'000 + i;
      const bool posted = tx.PostScore({board, player, score, reached});
      auto it = best.find(player);
      const bool better = it == best.end() || score > it->second.Score;
      EXPECT_EQ(posted, better);
      if (better) best[player] = {player, score, reached};
    }
  });
  std::vector<Standing> sorted;
  for (const auto& [p, s] : best) sorted.push_back(s);
  std::sort(sorted.begin(), sorted.end(), [](const Standing& a, const Standing& b) {
    return a.Score != b.Score ? a.Score > b.Score : a.Reached < b.Reached;
  });
  ASSERT_EQ(store->BoardSize(board), static_cast<std::int64_t>(sorted.size()));
  for (std::size_t i = 0; i < sorted.size(); i += 7) {
    const auto entry = store->EntryOf(board, sorted[i].Player);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Position, static_cast<std::int64_t>(i)) << sorted[i].Player;
  }
  for (const std::int64_t start : {0, 1, 99, 100, 517, static_cast<int>(sorted.size()) * 3 / 4, static_cast<int>(sorted.size()) - 3}) {
    const auto page = store->Top(board, start, 100);
    const std::size_t expected = std::min<std::size_t>(100, sorted.size() - static_cast<std::size_t>(start));
    ASSERT_EQ(page.size(), expected) << start;
    for (std::size_t k = 0; k < page.size(); ++k) {
      EXPECT_EQ(page[k].Position, start + static_cast<std::int64_t>(k));
      EXPECT_EQ(page[k].PlayerId, sorted[static_cast<std::size_t>(start) + k].Player) << start << "+" << k;
    }
  }
  EXPECT_TRUE(store->Top(board, static_cast<std::int64_t>(sorted.size()), 10).empty());
  EXPECT_FALSE(store->EntryOf(board, "nobody"));
  EXPECT_FALSE(store->EntryOf({"Season X", 1}, sorted[0].Player));
}

TEST_P(StoreParityTest, LoginsLinksAndConcurrentCreation) {
  const Identity custom{IdentityKind::CustomId, "", "c-1"};
  EXPECT_FALSE(store->Login(custom, false, "aaaa", "", 1));
  std::vector<std::thread> threads;
  std::vector<std::optional<LoginOutcome>> outcomes(20);
  for (int i = 0; i < 20; ++i) {
    threads.emplace_back([&, i] {
      outcomes[static_cast<std::size_t>(i)] = store->Login(custom, true, "p" + std::to_string(i), "", 10 + i);
    });
  }
  for (auto& t : threads) t.join();
  int created = 0;
  for (const auto& o : outcomes) {
    ASSERT_TRUE(o);
    created += o->Created;
    EXPECT_EQ(o->Player.PlayerId, outcomes[0]->Player.PlayerId);
    EXPECT_EQ(o->Player.CustomId, "c-1");
  }
  EXPECT_EQ(created, 1);

  const std::string owner = outcomes[0]->Player.PlayerId;
  const auto other = store->Login({IdentityKind::CustomId, "", "c-2"}, true, "bbbb", "", 50);
  const Identity google{IdentityKind::Google, "", "g-7"};
  EXPECT_EQ(store->Link(owner, google, false), LinkOutcome::Linked);
  EXPECT_EQ(store->Link(other->Player.PlayerId, google, false), LinkOutcome::ClaimedByOther);
  EXPECT_EQ(store->Login(google, false, "", "", 60)->Player.PlayerId, owner);
  EXPECT_EQ(store->Link(other->Player.PlayerId, google, true), LinkOutcome::Linked);
  EXPECT_EQ(store->Login(google, false, "", "", 70)->Player.PlayerId, other->Player.PlayerId);
  EXPECT_TRUE(store->GetAccount(owner)->Links.empty());
  ASSERT_EQ(store->GetAccount(other->Player.PlayerId)->Links.size(), 1u);
}

TEST_P(StoreParityTest, RoundEndRollsBackWhenItsWorkThrows) {
  store->InsertRound({"r1", "pl", 5, false, "", ""});
  EXPECT_THROW(store->RunRoundEnd([](RoundEndTransaction& tx) {
    EXPECT_TRUE(tx.ClaimAward("pl", 1, "FirstRound"));
    EXPECT_FALSE(tx.ClaimAward("pl", 1, "FirstRound"));
    tx.SetProgress("pl", {3, 300, 9000, ""});
    tx.MarkRoundEnded("r1", "k", "{}");
    throw std::runtime_error("refused");
  }),
               std::runtime_error);
  EXPECT_FALSE(store->GetRound("r1")->Ended);
  EXPECT_EQ(store->GetProgress("pl").Xp, 0);
  store->RunRoundEnd([](RoundEndTransaction& tx) { EXPECT_TRUE(tx.ClaimAward("pl", 1, "FirstRound")); });
}

TEST_P(StoreParityTest, ConcurrentRoundEndsCommitOrRollBackEachOnItsOwn) {
  std::vector<std::thread> threads;
  std::atomic<int> thrown{0};
  for (int i = 0; i < 40; ++i) {
    threads.emplace_back([&, i] {
      try {
        store->RunRoundEnd([&](RoundEndTransaction& tx) {
          tx.ClaimAward("pl", i, "FirstRound");
          tx.SetStatistic("pl", "S" + std::to_string(i), 0, i);
          if (i % 2 == 1) throw std::runtime_error("refused");
        });
      } catch (const std::runtime_error&) {
        ++thrown;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(thrown.load(), 20);
  const auto statistics = store->GetStatistics("pl", 0);
  EXPECT_EQ(statistics.size(), 20u);
  for (const auto& [name, value] : statistics) EXPECT_EQ(value % 2, 0) << name;
  store->RunRoundEnd([](RoundEndTransaction& tx) {
    EXPECT_FALSE(tx.ClaimAward("pl", 0, "FirstRound"));
    EXPECT_TRUE(tx.ClaimAward("pl", 1, "FirstRound"));
  });
}

TEST_P(StoreParityTest, DailyStatisticsExpireWithTheirDay) {
  store->RunRoundEnd([](RoundEndTransaction& tx) {
    tx.SetStatistic("pl", "Daily", 100, 5000);
    tx.SetStatistic("pl", "Device", 0, 1);
  });
  EXPECT_EQ(store->GetStatistics("pl", 100), (std::map<std::string, std::int32_t>{{"Daily", 5000}, {"Device", 1}}));
  EXPECT_EQ(store->GetStatistics("pl", 101), (std::map<std::string, std::int32_t>{{"Device", 1}}));
}

TEST_P(StoreParityTest, AnalyticsRecordsAreKeptOncePerEventId) {
  const std::vector<AnalyticsRecord> batch{{"e1", "", "track", "A", 1, "{}"}, {"e2", "", "track", "B", 2, "{}"}};
  EXPECT_EQ(store->AddAnalytics(batch), 2);
  EXPECT_EQ(store->AddAnalytics(batch), 0);
  EXPECT_EQ(store->AnalyticsCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreParityTest, ::testing::ValuesIn(StoreFactories()), FactoryName);

}  // namespace
}  // namespace hopscape::server::testing
