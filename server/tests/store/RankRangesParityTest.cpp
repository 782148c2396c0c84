// Ranks where engines keep counts per score range: scores on both sides of every range edge, far
// apart and tied, with players climbing out of one range into another several times. Every
// player's rank and a set of pages must match a full sort, on every engine of StoreFactories().

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>

#include "support/StoreFactories.h"

namespace hopscape::server::testing {
namespace {

class RankRangesParityTest : public ::testing::TestWithParam<StoreFactory> {
 protected:
  struct Standing {
    std::int32_t ScoreMs;
    std::int64_t ReachedUs;
    std::string PlayerId;
  };

  void SetUp() override {
    std::mt19937 random(11);
    const std::vector<std::int32_t> scores = {0,    1,    99,    100,   101,   199,   9999,   10000,  10001,
                                              19999, 20000, 35000, 99999, 123456, 299999, 300000, 1000000};
    std::map<std::string, Standing> best;
    store->RunRoundEnd([&](RoundEndTransaction& tx) {
      for (int i = 0; i < 400; ++i) {
        const std::string player = "p-" + std::to_string(i % 150);  // most post two or three times
        const std::int32_t score = scores[random() % scores.size()] + static_cast<std::int32_t>(random() % 2);
        const std::int64_t reached = static_cast<std::int64_t>(random() % 30);  // many equal reach times
        tx.PostScore({board, player, score, reached});
        auto found = best.find(player);
        if (found == best.end() || found->second.ScoreMs < score) best[player] = {score, reached, player};
      }
    });
    for (auto& [player, standing] : best) expected.push_back(standing);
    std::sort(expected.begin(), expected.end(), [](const Standing& a, const Standing& b) {
      if (a.ScoreMs != b.ScoreMs) return a.ScoreMs > b.ScoreMs;
      return std::tie(a.ReachedUs, a.PlayerId) < std::tie(b.ReachedUs, b.PlayerId);
    });
  }

  TempFolder folder;
  std::unique_ptr<Store> store = GetParam().Make(folder.Path());
  const BoardKey board{"Season R", 0};
  std::vector<Standing> expected;
};

TEST_P(RankRangesParityTest, EveryRankAndPageMatchesAFullSort) {
  const auto size = static_cast<std::int64_t>(expected.size());
  ASSERT_EQ(store->BoardSize(board), size);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto entry = store->EntryOf(board, expected[i].PlayerId);
    ASSERT_TRUE(entry) << expected[i].PlayerId;
    EXPECT_EQ(entry->Position, static_cast<std::int64_t>(i)) << expected[i].PlayerId << " at " << expected[i].ScoreMs;
    EXPECT_EQ(std::tie(entry->ScoreMs, entry->ReachedUs), std::tie(expected[i].ScoreMs, expected[i].ReachedUs));
  }
  for (std::int64_t start = 0; start <= size; start += 9) {
    const auto page = store->Top(board, start, 12);
    ASSERT_EQ(static_cast<std::int64_t>(page.size()), std::min<std::int64_t>(12, size - start)) << "start " << start;
    for (std::size_t k = 0; k < page.size(); ++k) {
      EXPECT_EQ(page[k].Position, start + static_cast<std::int64_t>(k));
      EXPECT_EQ(page[k].PlayerId, expected[static_cast<std::size_t>(start) + k].PlayerId) << start << "+" << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, RankRangesParityTest, ::testing::ValuesIn(StoreFactories()), FactoryName);

}  // namespace
}  // namespace hopscape::server::testing
