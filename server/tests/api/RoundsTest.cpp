// Server-issued rounds over loopback: signed ends, their rejections, idempotent retries, XP and
// levels, skins.

#include <gtest/gtest.h>

#include "support/TestServer.h"

namespace hopscape::server::testing {
namespace {

constexpr std::int64_t SECOND_US = 1'000'000;

class RoundsTest : public ::testing::TestWithParam<StoreFactory> {
 protected:
  // Plays a round of `scoreMs`, the server's clock moving on by the round's length.
  Reply Play(const Session& s, int scoreMs, std::vector<int> challenges = {}) {
    const std::string round = server.StartRound(s);
    server.Clock.Advance(static_cast<std::int64_t>(scoreMs) * 1000);
    return server.EndRound(s, round, scoreMs, std::move(challenges));
  }
  static const nlohmann::json& Result(const Reply& r) { return r.Data()["FunctionResult"]; }
  static std::string ScriptError(const Reply& r) {
    return r.Data().contains("Error") ? r.Data()["Error"]["Error"].get<std::string>() : "";
  }
  Progress ProgressOf(const Session& s) { return server.GetStore().GetProgress(s.PlayerId); }

  TestServer server{GetParam()};
};

TEST_P(RoundsTest, XpAndLevelFollowScoreFirstRoundHighScoreChallengesAndBonus) {
  const Session s = server.Login("player-xp");
  // 61 s: 61 + 50 (first round today) + 25 (season best) = 136 -> level 2 (100 XP).
  const Reply first = Play(s, 61'400);
  ASSERT_EQ(first.Status, 200) << first.Body.dump();
  const nlohmann::json& r1 = Result(first);
  EXPECT_EQ(r1["XpAwardScore"], 61);
  EXPECT_EQ(r1["XpAwardDaily"], 50);
  EXPECT_EQ(r1["XpAwardHighScore"], 25);
  EXPECT_EQ(r1["XpAwardTotal"], 136);
  EXPECT_EQ(r1["PreviousLevel"], 1);
  EXPECT_EQ(r1["CurrentLevel"], 2);
  EXPECT_EQ(r1["CurrentXp"], 136);

  // 30 s with Easy and Medium: 30 + 20 + 40 = 90, no daily, no high score.
  const nlohmann::json r2 = Result(Play(s, 30'000, {1, 2}));
  EXPECT_EQ(r2["XpAwardDaily"], 0);
  EXPECT_EQ(r2["XpAwardHighScore"], 0);
  EXPECT_EQ(r2["XpAwardDailyChallenges"],
            nlohmann::json::parse(R"([{"Difficulty":1,"Xp":20},{"Difficulty":2,"Xp":40}])"));
  EXPECT_EQ(r2["CurrentXp"], 226);
  EXPECT_EQ(r2["CurrentLevel"], 2);

  // Hard completes the set: 5 + 80 + bonus 100; Easy sent again is acknowledged with 0 XP.
  const nlohmann::json r3 = Result(Play(s, 5'000, {3, 1}));
  EXPECT_EQ(r3["XpAwardDailyChallenges"],
            nlohmann::json::parse(R"([{"Difficulty":3,"Xp":80},{"Difficulty":1,"Xp":0},{"Difficulty":-1,"Xp":100}])"));
  EXPECT_EQ(r3["CurrentXp"], 411);
  EXPECT_EQ(r3["CurrentLevel"], 3);
  // The bonus is paid once a day.
  EXPECT_EQ(Result(Play(s, 1'000, {3}))["XpAwardDailyChallenges"],
            nlohmann::json::parse(R"([{"Difficulty":3,"Xp":0}])"));

  const Progress stored = ProgressOf(s);
  EXPECT_EQ(stored.Xp, 412);
  EXPECT_EQ(stored.Level, 3);
  EXPECT_EQ(stored.HighScoreMs, 61'400);
  const auto stats = server.GetStore().GetStatistics(s.PlayerId, server.Clock.UtcDay());
  EXPECT_EQ(stats.at("Test Season"), 61'400);
  EXPECT_EQ(stats.at("Daily"), 61'400);
  EXPECT_EQ(stats.at("Device"), 1);
  EXPECT_TRUE(stats.contains("Test Season DateTime"));
  EXPECT_TRUE(stats.contains("Test Season EquippedSkin"));

  // The next UTC day pays the first round again.
  server.Clock.Advance(86'400 * SECOND_US);
  EXPECT_EQ(Result(Play(s, 2'000))["XpAwardDaily"], 50);
}

TEST_P(RoundsTest, RetriedEndAnswersTheSameAndAwardsNothingTwice) {
  const Session s = server.Login("player-retry");
  const std::string round = server.StartRound(s);
  server.Clock.Advance(40 * SECOND_US);
  const Reply first = server.EndRound(s, round, 40'000, {1});
  ASSERT_EQ(first.Status, 200);
  ASSERT_FALSE(Result(first).is_null()) << first.Body.dump();
  // A retry after a lost answer: same report, a fresh signature from another time zone.
  const Reply retry = server.EndRound(s, round, 40'000, {1}, server.Today(), 7200);
  EXPECT_EQ(Result(retry), Result(first));
  EXPECT_EQ(ProgressOf(s).Xp, Result(first)["CurrentXp"].get<int>());
}

TEST_P(RoundsTest, BadRoundEndsAreRejectedAndChangeNothing) {
  const Session s = server.Login("player-bad");
  const Session other = server.Login("player-other");
  const std::string mine = server.StartRound(s);
  const std::string theirs = server.StartRound(other);
  server.Clock.Advance(30 * SECOND_US);

  struct Case {
    const char* Name;
    std::function<Reply()> Send;
    const char* Expected;
  };
  const std::vector<Case> cases{
      {"unknown round", [&] { return server.EndRound(s, "no-such-round", 1'000); }, "RoundNotFound"},
      {"foreign round", [&] { return server.EndRound(s, theirs, 1'000); }, "RoundOfAnotherPlayer"},
      {"wrong signature", [&] { return server.EndRound(s, mine, 10'000, {}, -1, 3600, false, 1); }, "WrongSignature"},
      {"tampered timer", [&] { return server.EndRound(s, mine, 10'000, {}, -1, 3600, true); }, "TamperedRound"},
      {"impossible score", [&] { return server.EndRound(s, mine, 60'000); }, "ImpossibleScore"},
      {"day far back", [&] { return server.EndRound(s, mine, 10'000, {1}, server.Today() - 5 * 86'400); },
       "ChallengeDayOutOfRange"},
      // Two days on: one day on is a local midnight only minutes away in the last minutes before
      // it, which the server rightly takes from a clock a little ahead.
      {"day ahead", [&] { return server.EndRound(s, mine, 10'000, {1}, server.Today() + 2 * 86'400); },
       "ChallengeDayOutOfRange"},
      {"negative score", [&] { return server.EndRound(s, mine, -5); }, "InvalidArgument"},
      {"challenge 4", [&] { return server.EndRound(s, mine, 1'000, {4}); }, "InvalidArgument"},
  };
  for (const Case& c : cases) {
    const Reply reply = c.Send();
    EXPECT_EQ(reply.Status, 200) << c.Name;
    EXPECT_EQ(ScriptError(reply), c.Expected) << c.Name << ": " << reply.Body.dump();
  }
  EXPECT_EQ(ProgressOf(s).Xp, 0);
  EXPECT_FALSE(server.GetStore().GetRound(mine)->Ended);

  // The replay of an ended round with another score.
  ASSERT_EQ(Result(server.EndRound(s, mine, 20'000))["CurrentXp"], 95);
  EXPECT_EQ(ScriptError(server.EndRound(s, mine, 25'000)), "RoundAlreadyEnded");
  EXPECT_EQ(ProgressOf(s).Xp, 95);
}

TEST_P(RoundsTest, WallClockCheckCanBeSwitchedOffForHeadlessTestServers) {
  TestServer fast(GetParam(), {"RoundWallClockCheck=off"});
  const Session s = fast.Login("headless-bot");
  const std::string round = fast.StartRound(s);
  const Reply reply = fast.EndRound(s, round, 300'000);
  EXPECT_EQ(Result(reply)["XpAwardScore"], 300) << reply.Body.dump();
}

TEST_P(RoundsTest, EquippedSkinGoesWithTheNextScoreAndUnknownScriptsAreNamed) {
  const Session s = server.Login("player-skin");
  const Reply equip = server.Post(
      "/v1/script", {{"FunctionName", "EquipSkin"}, {"FunctionParameter", {{"SkinItemId", "playerskin_ninja"}}}}, s.Token);
  ASSERT_EQ(equip.Status, 200);
  EXPECT_EQ(ProgressOf(s).EquippedSkin, "playerskin_ninja");
  ASSERT_EQ(Result(Play(s, 3'000))["XpAwardScore"], 3);
  const auto stats = server.GetStore().GetStatistics(s.PlayerId, server.Clock.UtcDay());
  // The game's numeric item id: h = h * 31 + c over "playerskin_ninja".
  std::uint32_t h = 0;
  for (char c : std::string("playerskin_ninja")) h = h * 31u + static_cast<unsigned char>(c);
  EXPECT_EQ(stats.at("Test Season EquippedSkin"), static_cast<std::int32_t>(h));

  ASSERT_EQ(server.Post("/v1/script", {{"FunctionName", "UnequipSkin"}}, s.Token).Status, 200);
  EXPECT_EQ(ProgressOf(s).EquippedSkin, "");

  const Reply unknown = server.Post("/v1/script", {{"FunctionName", "GrantEverything"}}, s.Token);
  EXPECT_EQ(unknown.Status, 200);
  EXPECT_EQ(ScriptError(unknown), "UnknownFunction");
  EXPECT_EQ(unknown.Data()["FunctionName"], "GrantEverything");
}

INSTANTIATE_TEST_SUITE_P(Engines, RoundsTest, ::testing::ValuesIn(StoreFactories()), FactoryName);

}  // namespace
}  // namespace hopscape::server::testing
