/*
 * Loads the leaderboard scene against an in-memory backend and checks paging, row visibility,
 * scrolling, the error and loading panels and the player's own rank. A test fills the board, opens
 * the scene and lets it settle, then scrolls and reads back which start positions were requested.
 * Order matters: the board, the reachability and any planned failure have to be set before the
 * step that triggers the request.
 */
#include "content/LeaderboardScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/Cloud.h"
#include "backend/User.h"
#include "content/GameContent.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"
#include "support/BackendStage.h"
#include "ui/DynamicText.h"
#include "ui/EndlessScroll.h"
#include "ui/FixedRowList.h"
#include "ui/LeaderboardController.h"
#include "ui/ScoreLine.h"

namespace hopscape {
namespace {

// The leaderboard screen as the game builds it, against the in-memory backend.
class LeaderboardSceneTest : public testing::BackendStage {
 protected:
  LeaderboardSceneTest() {
    Screen::SetSize(1920, 1080);
    content::RegisterGameContent();
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    backend.AddAccount("device-1", "me");
  }
  void Board(int players) {
    auto& board = backend.Boards["Spring"];
    // Scores fall by 1000 ms per player, so the board is already sorted and free of ties: player 0
    // has 500000, player 249 has 251000.
    for (int i = 0; i < players; ++i) board.push_back({0, 500000 - i * 1000, "p" + std::to_string(i), "Goat " + std::to_string(i), {}});
  }
  void Open() {
    world.Scenes().LoadScene("Leaderboard");
    Settle();
  }
  // The first frames let the scene send its requests, Drain delivers the answers on this thread,
  // and the last frames let the screen react to them.
  void Settle() {
    world.Frames(3);
    world.Drain();
    world.Frames(2);
  }
  LeaderboardController& Controller() { return *Object::FindObjectsOfType<LeaderboardController>().at(0); }
  EndlessScroll& List() { return *Controller().EndlessScroll; }
  std::string LoadingText() { return List().LoadingText->GetText(); }
  bool Shown(const Ref<GameObject>& panel) { return panel && panel->ActiveSelf(); }
  /// Scrolls to the end of the list, then lets the page pause pass.
  void ScrollToEnd() {
    // 0 is the bottom of the list and 1 the top.
    List().ScrollRect->SetVerticalNormalizedPosition(0);
    Settle();
    world.Play(1.2, 1.0 / 60);
    Settle();
  }
  std::vector<int> PagesAsked() const {
    std::vector<int> starts;
    for (const auto& r : backend.LeaderboardRequests)
      if (r.StatisticName == "Spring") starts.push_back(r.StartPosition);
    return starts;
  }
};

TEST_F(LeaderboardSceneTest, TheListAsksForPageAfterPageAsItIsScrolledAndEndsOnAShortOne) {
  Board(250);
  Open();
  ASSERT_TRUE(Shown(Controller().LeaderboardPanel));
  EXPECT_EQ(PagesAsked(), (std::vector<int>{0}));
  EXPECT_EQ(Controller().ScoreCount(), 100);
  world.Play(1.2, 1.0 / 60);
  Settle();
  EXPECT_EQ(PagesAsked(), (std::vector<int>{0})) << "the top of the list is in view: nothing more is asked for";
  EXPECT_FALSE(Shown(List().LoadingMoreGob));
  ScrollToEnd();
  EXPECT_EQ(PagesAsked(), (std::vector<int>{0, 100}));
  ScrollToEnd();
  // 250 rows come as 100, 100 and 50. The third page is shorter than 100, which is how the list
  // knows it has reached the end.
  EXPECT_EQ(PagesAsked(), (std::vector<int>{0, 100, 200}));
  EXPECT_EQ(Controller().ScoreCount(), 250);
  EXPECT_EQ(LoadingText(), "That's all!");
  EXPECT_TRUE(Shown(List().LoadingMoreGob));
  EXPECT_FALSE(List().LoadingIcon->ActiveSelf());
  ScrollToEnd();
  EXPECT_EQ(PagesAsked().size(), 3u) << "no page after the last";
  // The rows are the board's, in order.
  const FixedRowList& rows = *Controller().Rows;
  ASSERT_EQ(rows.RowCount(), 250u);
  // Ranks count from 1 and rows from 0, so row 249 shows 250.
  EXPECT_EQ(rows.Row(249)->GetComponent<ScoreLine>()->RankText->GetText(), "250");
  EXPECT_EQ(rows.Row(0)->GetComponent<ScoreLine>()->UsernameText->GetText(), "Goat 0");
}

TEST_F(LeaderboardSceneTest, OnlyTheRowsInViewAreActive) {
  Board(250);
  Open();
  const FixedRowList& rows = *Controller().Rows;
  EXPECT_EQ(rows.FirstShown(), 0u);
  EXPECT_GT(rows.EndShown(), 4u);
  EXPECT_LT(rows.EndShown(), 12u);
  EXPECT_TRUE(rows.Row(0)->ActiveSelf());
  EXPECT_FALSE(rows.Row(50)->ActiveSelf());
  List().ScrollRect->SetVerticalNormalizedPosition(0.5f);
  world.Frames(2);
  EXPECT_FALSE(rows.Row(0)->ActiveSelf());
  // Only the first page of 100 rows is loaded, so halfway down puts the first visible row a little
  // before row 50; 40 leaves room for the view's height.
  EXPECT_GT(rows.FirstShown(), 40u);
  EXPECT_TRUE(rows.Row(rows.FirstShown())->ActiveSelf());
}

TEST_F(LeaderboardSceneTest, TheMouseWheelAndADragScrollTheList) {
  Board(250);
  Open();
  ScrollRect& view = *List().ScrollRect;
  ASSERT_FLOAT_EQ(view.VerticalNormalizedPosition(), 1);
  UIInput::Current().Scroll({960, 540}, -5);
  world.Frames(2);
  const float wheeled = view.VerticalNormalizedPosition();
  EXPECT_LT(wheeled, 1);
  // The pointer goes from y 300 up to 700, and the content follows it upwards, bringing later rows
  // into view.
  UIInput::Current().PointerDown({960, 300});
  UIInput::Current().PointerMove({960, 400});
  UIInput::Current().PointerMove({960, 700});
  UIInput::Current().PointerUp({960, 700});
  world.Frames(2);
  EXPECT_LT(view.VerticalNormalizedPosition(), wheeled) << "dragging up moves further down the list";
}

TEST_F(LeaderboardSceneTest, ABoardOfExactlyOnePageAsksOnceMoreAndThenSaysThatsAll) {
  Board(100);
  Open();
  ScrollToEnd();
  // A full page cannot show that it is the last, so a second request at 100 is needed; its empty
  // answer ends the list.
  EXPECT_EQ(PagesAsked(), (std::vector<int>{0, 100}));
  EXPECT_EQ(LoadingText(), "That's all!");
}

TEST_F(LeaderboardSceneTest, AnEmptyBoardSaysThatsAllAtOnce) {
  Open();
  EXPECT_EQ(Controller().ScoreCount(), 0);
  EXPECT_EQ(LoadingText(), "That's all!");
}

TEST_F(LeaderboardSceneTest, APageThatFailsMidScrollShowsTheErrorPanelAndKeepsTheRows) {
  Board(250);
  Open();
  // Set after Open, so the first page has already arrived and the failure falls on the page
  // requested by scrolling.
  backend.FailNext("GetLeaderboard", {500, 1000, "InternalError", "down"});
  ScrollToEnd();
  EXPECT_TRUE(Shown(Controller().ErrorPanel));
  EXPECT_FALSE(Shown(Controller().LeaderboardPanel));
  EXPECT_EQ(Controller().ScoreCount(), 100);
}

TEST_F(LeaderboardSceneTest, WithoutTheBackendTheErrorPanelShowsAndReloadWaitsASecond) {
  reachability.Reachable = false;
  Open();
  EXPECT_TRUE(Shown(Controller().ErrorPanel));
  reachability.Reachable = true;
  Board(3);
  Controller().Reload();
  EXPECT_TRUE(Shown(Controller().LoadingPanel));
  // 0.9 s stays just under the one-second wait even though the answer has been drained; the
  // further 0.3 s makes 1.2 s and passes it.
  world.Play(0.9, 1.0 / 60);
  world.Drain();
  EXPECT_TRUE(Shown(Controller().LoadingPanel)) << "the loading panel stays up for a second";
  world.Play(0.3, 1.0 / 60);
  Settle();
  EXPECT_TRUE(Shown(Controller().LeaderboardPanel));
  EXPECT_EQ(Controller().ScoreCount(), 3);
  EXPECT_EQ(Controller().LeaderboardTitle->GetComponent<Text>()->GetText(), "Spring leaderboard");
}

TEST_F(LeaderboardSceneTest, ThePlayersOwnRankOrNotRankedYet) {
  Board(5);
  Open();
  EXPECT_EQ(Controller().PersonalScore->GetText(), "<size=64>(Not ranked yet!)</size>");
  // Five players hold 496000 ms or more, so this entry is sixth. 59999 ms shows as 59 seconds
  // because the value is cut, not rounded.
  backend.Boards["Spring"].push_back({0, 59999, "me", "Me", {}});
  Svc::Get<User>().Load();  // as start-up does: the own entry is found by the profile's id
  // Leaving for another scene first makes the next Open build the leaderboard anew, with the
  // loaded profile.
  world.Scenes().LoadScene("Menu");
  Settle();
  Open();
  EXPECT_EQ(Controller().PersonalScore->GetText(), "#6 - 59 seconds");
}

}  // namespace
}  // namespace hopscape
