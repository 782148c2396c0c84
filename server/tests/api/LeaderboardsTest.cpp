// Leaderboards over loopback: ties by who reached the score first, pages, the player's own rank,
// the default name, the Daily board's turn at 00:00 UTC.

#include <gtest/gtest.h>

#include "api/GameApi.h"
#include "support/TestServer.h"

namespace hopscape::server::testing {
namespace {

// The fixture owns its TestServer, so each test, once per store factory, begins with a server of
// its own and no scores from another test.
class LeaderboardsTest : public ::testing::TestWithParam<StoreFactory> {
 protected:
  // Ends a round whose length on the server's clock equals its score, since an end reporting more
  // time than has passed is refused. The clock takes microseconds, so 50'000 ms becomes
  // 50'000'000; the cast keeps the product in 64 bits. Moving the clock also gives each later
  // score a later time, which the tie order rests on. The assertion leaves only this helper when
  // it fails, not the calling test.
  void Score(const Session& s, int scoreMs) {
    const std::string round = server.StartRound(s);
    server.Clock.Advance(static_cast<std::int64_t>(scoreMs) * 1000);
    ASSERT_FALSE(server.EndRound(s, round, scoreMs).Data()["FunctionResult"].is_null());
  }
  std::vector<std::string> Names(const Reply& reply) {
    std::vector<std::string> names;
    for (const auto& entry : reply.Data()["Leaderboard"]) names.push_back(entry["DisplayName"]);
    return names;
  }
  Reply Top(const std::string& board, int start, int max, const std::string& token) {
    return server.Post("/v1/leaderboard/top",
                       {{"StatisticName", board}, {"StartPosition", start}, {"MaxResultsCount", max},
                        {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowStatistics", true}}}},
                       token);
  }

  TestServer server{GetParam()};
};

TEST_P(LeaderboardsTest, TiesPagesAndAroundThePlayer) {
  // Scores: a 50, b 70, c 50 (after a), d 90, e 70 (after b); f never named.
  std::map<std::string, Session> players;
  // Player f logs in but skips the naming call, so its row has to show the default name.
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
    players[name] = server.Login(std::string("board-") + name);
    if (std::string(name) != "f") {
      ASSERT_EQ(server.Post("/v1/player/display-name", {{"DisplayName", std::string("Pl-") + name}}, players[name].Token).Status, 200);
    }
  }
  Score(players["a"], 50'000);
  Score(players["b"], 70'000);
  Score(players["c"], 50'000);
  Score(players["d"], 90'000);
  Score(players["e"], 70'000);
  Score(players["f"], 10'000);
  Score(players["a"], 40'000);  // not better: a keeps 50 s and its earlier time

  const std::string token = players["a"].Token;
  const Reply all = Top("Test Season", 0, 100, token);
  ASSERT_EQ(all.Status, 200) << all.Body.dump();
  const std::string defaultName = GameApi::DefaultDisplayName(players["f"].PlayerId);
  // Higher scores come first and equal scores go by time: d 90, b then e at 70, a then c at 50, f
  // 10. If the 40 s round had renewed a's time, c would stand before a.
  EXPECT_EQ(Names(all), (std::vector<std::string>{"Pl-d", "Pl-b", "Pl-e", "Pl-a", "Pl-c", defaultName}));
  // Positions count from 0 without gaps, so tied players still get different ones.
  for (std::size_t i = 0; i < all.Data()["Leaderboard"].size(); ++i) {
    EXPECT_EQ(all.Data()["Leaderboard"][i]["Position"], i);
  }
  const auto& firstStats = all.Data()["Leaderboard"][0]["Profile"]["Statistics"];
  EXPECT_TRUE(std::any_of(firstStats.begin(), firstStats.end(), [](const auto& s) { return s["Name"] == "Device"; }));

  // Start 2 with at most 2 rows gives places 2 and 3. Position stays the place on the whole board,
  // not on the page.
  const Reply page = Top("Test Season", 2, 2, token);
  EXPECT_EQ(Names(page), (std::vector<std::string>{"Pl-e", "Pl-a"}));
  EXPECT_EQ(page.Data()["Leaderboard"][0]["Position"], 2);
  // Six players fill positions 0 to 5, so start 6 lies just past the end and gives an empty list.
  EXPECT_TRUE(Top("Test Season", 6, 10, token).Data()["Leaderboard"].empty());

  // With room for one row, the answer is the asking player's own: c at position 4.
  const Reply mine = server.Post("/v1/leaderboard/around-player",
                                 {{"StatisticName", "Test Season"}, {"MaxResultsCount", 1},
                                  {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowStatistics", true}}}},
                                 players["c"].Token);
  ASSERT_EQ(mine.Data()["Leaderboard"].size(), 1u);
  EXPECT_EQ(mine.Data()["Leaderboard"][0]["PlayerId"], players["c"].PlayerId);
  EXPECT_EQ(mine.Data()["Leaderboard"][0]["Position"], 4);
  // With three rows the player stands in the middle: e is at 2, so positions 1 to 3 come back.
  const Reply around = server.Post("/v1/leaderboard/around-player",
                                   {{"StatisticName", "Test Season"}, {"MaxResultsCount", 3}}, players["e"].Token);
  EXPECT_EQ(Names(around), (std::vector<std::string>{"Pl-b", "Pl-e", "Pl-a"}));

  const Reply unknownBoard = Top("Old Season", 0, 10, token);
  EXPECT_EQ(unknownBoard.Status, 400);
}

TEST_P(LeaderboardsTest, DailyBoardStartsEmptyAtEachUtcDay) {
  const Session s = server.Login("daily-player");
  Score(s, 12'000);
  ASSERT_EQ(Top("Daily", 0, 10, s.Token).Data()["Leaderboard"].size(), 1u);
  const std::int64_t nowS = server.Clock.NowSeconds();
  // The remainder is the seconds since midnight: at 23:00 it is 82'800, which leaves 3'600 to go.
  // Exactly at midnight this moves a whole day, so the day changes in every case.
  server.Clock.Advance((86'400 - nowS % 86'400) * 1'000'000);  // to the next 00:00 UTC
  EXPECT_TRUE(Top("Daily", 0, 10, s.Token).Data()["Leaderboard"].empty());
  EXPECT_EQ(Top("Test Season", 0, 10, s.Token).Data()["Leaderboard"].size(), 1u);
  // A player with no score today gets an empty list here, not a row of their own without a score.
  const Reply around = server.Post("/v1/leaderboard/around-player", {{"StatisticName", "Daily"}, {"MaxResultsCount", 1}},
                                   s.Token);
  EXPECT_TRUE(around.Data()["Leaderboard"].empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, LeaderboardsTest, ::testing::ValuesIn(StoreFactories()), FactoryName);

}  // namespace
}  // namespace hopscape::server::testing
