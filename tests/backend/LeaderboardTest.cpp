/*
 * Checks the leaderboard service against a scripted backend: how the season names its statistics,
 * which board and positions a query asks for, and which answers come back empty. The fixture seeds
 * the account and the boards first; Loaded() then brings up the user session and the service, and
 * Run() drives one query to its end. Results and recorded requests are read only after
 * world.Drain() has run the started tasks.
 */
#include "backend/Leaderboard.h"

#include <gtest/gtest.h>

#include "backend/Cloud.h"
#include "backend/User.h"
#include "support/BackendStage.h"

namespace hopscape {
namespace {

class LeaderboardTest : public testing::BackendStage {
 protected:
  LeaderboardTest() {
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    // The account's custom id equals the stored user id, so the login lands on player "me", who
    // has an entry on Daily and none on Spring.
    backend.AddAccount("device-1", "me");
    for (int i = 0; i < 150; ++i) backend.Boards["Spring"].push_back({0, 90000 - i, "p" + std::to_string(i), "", {}});
    backend.Boards["Daily"].push_back({0, 5000, "me", "Lunar Billy", {}});
  }
  Leaderboard& Loaded() {
    // Both loads start before the one drain, which runs the login and the board's load together.
    auto user = Svc::Get<User>().Load();
    auto board = Svc::Get<Leaderboard>().Load();
    world.Drain();
    EXPECT_EQ(board.Result(), SvcStatus::LoadSuccess);
    return Svc::Get<Leaderboard>();
  }
  template <class T>
  T Run(Task<T> task) {
    world.Drain();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.Result();
  }
};

TEST_F(LeaderboardTest, TheSeasonComesFromTheTitleDataAndNamesItsStatistics) {
  Leaderboard& board = Loaded();
  EXPECT_EQ(board.CurrentSeasonLeaderboardName(), "Spring");
  EXPECT_EQ(board.CurrentSeasonScoreDateTimeStatName(), "Spring DateTime");
  EXPECT_EQ(board.CurrentSeasonSkinStatName(), "Spring EquippedSkin");
}

TEST_F(LeaderboardTest, ScopesAndPagesAskForTheirBoardAndPositions) {
  Leaderboard& board = Loaded();
  const auto page = Run(board.GetLeaderboard(100, Leaderboard::TimeScope::Season));
  ASSERT_TRUE(page);
  // Spring holds 150 entries, so from position 100 only 150 - 100 = 50 are left, though 100 were
  // asked for. The first Position is 100 while every seeded entry says 0: it is the rank in the
  // board, not the stored field.
  ASSERT_EQ(page->size(), 50u);
  EXPECT_EQ(page->front().Position, 100);
  const auto& asked = backend.LeaderboardRequests.back();
  EXPECT_EQ(asked.StatisticName, "Spring");
  EXPECT_EQ(asked.StartPosition, 100);
  EXPECT_EQ(asked.MaxResultsCount, 100);
  EXPECT_TRUE(asked.ProfileConstraints->ShowAvatarUrl && asked.ProfileConstraints->ShowDisplayName &&
              asked.ProfileConstraints->ShowStatistics);

  const auto best = Run(board.GetHighScore(Leaderboard::TimeScope::Daily));
  ASSERT_TRUE(best);
  EXPECT_EQ(backend.LeaderboardRequests.back().StatisticName, "Daily");
  EXPECT_EQ(backend.LeaderboardRequests.back().MaxResultsCount, 1);

  // A refused request still ends in a task that completed successfully, as Run() checks; the
  // refusal shows only as an empty answer.
  backend.FailNext("GetLeaderboard", {429, 1199, "TooManyRequests", "slow"});
  EXPECT_FALSE(Run(board.GetLeaderboard(0, Leaderboard::TimeScope::Season)));
}

TEST_F(LeaderboardTest, MyEntryIsMineOrNone) {
  Leaderboard& board = Loaded();
  const auto mine = Run(board.GetMyEntry(Leaderboard::TimeScope::Daily));
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->StatValue, 5000);
  EXPECT_EQ(backend.AroundRequests.back().MaxResultsCount, 1);
  EXPECT_FALSE(backend.AroundRequests.back().ProfileConstraints->ShowAvatarUrl);
  EXPECT_FALSE(Run(board.GetMyEntry(Leaderboard::TimeScope::Season))) << "no score on the season board";
  // An answer whose single entry belongs to another player is discarded.
  backend.AroundAnswer = GetLeaderboardResult{{{7, 9000, "someone-else", "Other", {}}}};
  EXPECT_FALSE(Run(board.GetMyEntry(Leaderboard::TimeScope::Daily)));
}

TEST_F(LeaderboardTest, WithoutTheSessionTheLoadFails) {
  reachability.Reachable = false;
  auto load = Svc::Get<Leaderboard>().Load();
  world.Drain();
  EXPECT_EQ(load.Result(), SvcStatus::LoadFail);
}

}  // namespace
}  // namespace hopscape
