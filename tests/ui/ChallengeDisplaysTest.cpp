// The four challenge displays: what each shows, when it comes and goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/Cloud.h"
#include "backend/User.h"
#include "content/ChallengeDisplays.h"
#include "core/PauseEvent.h"
#include "core/GameFlowState.h"
#include "core/PlayerEvents.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ChallengeEvents.h"
#include "progression/DailyChallenges.h"
#include "support/ChallengeDisplaysStage.h"
#include "ui/ChallengeItem.h"
#include "ui/DailyChallengeMarquee.h"
#include "ui/DailyChallengePauseMenu.h"
#include "ui/DailyChallengePopup.h"
#include "ui/DailyChallengesDisplay.h"
#include "ui/MarqueeItem.h"
#include "ui/SimpleProgressBar.h"

namespace hopscape {
namespace {

class ChallengeDisplaysTest : public testing::ChallengeDisplaysStage {
 protected:
  std::string MarqueeText() const { return marquee->MarqueeItem->Text->GetText(); }
  int AllDailiesEvents() const {
    int n = 0;
    // The comparison adds 1 or 0. The default for challenge_id keeps an event without that
    // property from throwing.
    for (const auto& e : sink.Events) n += e.Name == "Game_ChallengeCompleted" && e.Properties.value("challenge_id", "") == "all_dailies";
    return n;
  }
};

// The cases run on one stage and build on each other, so their order matters. The rounds total 0,
// 1, 2 and 3, and the marquee moves on from Easy to Medium to Hard and then stays away.
TEST_F(ChallengeDisplaysTest, TheMarqueeSlidesUpWithTheEasiestOpenChallengeAndAway) {
  Build();
  ASSERT_TRUE(marquee->Started());
  // The panel rests at y 0 and hides 110 units lower, just out of sight.
  const float shownY = 0;
  EXPECT_FLOAT_EQ(Rect(*marquee).AnchoredPosition().y, shownY - 110) << "waits below the edge";
  EXPECT_FALSE(marquee->Panel->ActiveSelf());
  struct Case {
    int roundsBefore;
    const char* shows;  // empty: no marquee
  };
  // Rounds add up: after 1 Easy is done, after 2 Medium too, after 3 all three.
  for (const Case c : {Case{0, "Easy: end 1 rounds"}, Case{1, "Medium: end 2 rounds"}, Case{1, "Hard: end 3 rounds"}, Case{1, ""}}) {
    SCOPED_TRACE(c.shows);
    Rounds(c.roundsBefore);
    Flow(GameFlowState::SpawnStart);
    // A frame of zero seconds lets the marquee react to the new state while its slide has not yet
    // moved.
    world.Step(0);
    if (std::string(c.shows).empty()) {
      EXPECT_FALSE(marquee->Panel->ActiveSelf());
      continue;
    }
    EXPECT_TRUE(marquee->Panel->ActiveSelf());
    EXPECT_EQ(MarqueeText(), c.shows);
    EXPECT_EQ(marquee->MarqueeItem->Icon->GetColor(), marquee->CheckIncompleteColor);
    // The slide takes half a second; the extra tenth leaves room for frame rounding.
    world.Play(0.6, 1.0 / 60);
    EXPECT_NEAR(Rect(*marquee).AnchoredPosition().y, shownY, 0.01);
    world.Play(8, 1.0 / 60);  // a short text stays 4 s, then slides away
    EXPECT_FALSE(marquee->Panel->ActiveSelf());
    EXPECT_NEAR(Rect(*marquee).AnchoredPosition().y, shownY - 110, 0.01);
  }
}

TEST_F(ChallengeDisplaysTest, ALongTextScrollsThroughItsWindowBeforeTheMarqueeLeaves) {
  Build();
  // Replaced before SpawnStart, because the marquee takes its text when it appears.
  Svc::Get<DailyChallenges>().TodaysChallenges()->All[0]->Definition.Description =
      "Easy: end one round, any round at all, however short it is, on the lunar stage tonight";
  Flow(GameFlowState::SpawnStart);
  world.Play(0.5 + 1.0 / 60, 1.0 / 60);  // arrived
  const float start = RectTransform::Of(*marquee->Content)->AnchoredPosition().x;
  // How much wider the strip is than its window, which is also how far it has to scroll to show
  // its end.
  const float overflow = RectTransform::Of(*marquee->Content)->Size().x - RectTransform::Of(*marquee->Mask)->Size().x;
  ASSERT_GT(overflow, 0);
  // With the spare frame above this comes to about 0.97 s, just short of the one-second wait, so
  // the strip must not have moved.
  world.Play(0.95, 1.0 / 60);  // the scroll waits a second
  EXPECT_FLOAT_EQ(RectTransform::Of(*marquee->Content)->AnchoredPosition().x, start);
  // The rest of the wait, then the scroll, then two spare frames. The scroll's time comes from the
  // full width of the strip at 400 units a second, though it travels just the overflow: a strip
  // 1200 wide would take 3 s.
  world.Play(0.05 + RectTransform::Of(*marquee->Content)->Size().x / 400.0 + 2.0 / 60, 1.0 / 60);
  EXPECT_NEAR(RectTransform::Of(*marquee->Content)->AnchoredPosition().x, start - overflow, 1);
  EXPECT_TRUE(marquee->Panel->ActiveSelf());
  world.Play(1.6, 1.0 / 60);
  EXPECT_FALSE(marquee->Panel->ActiveSelf());
  EXPECT_FLOAT_EQ(RectTransform::Of(*marquee->Content)->AnchoredPosition().x, start) << "the strip is put back";
}

// Both triggers fire here: SpawnStart would bring up the marquee, and the round that completes
// Easy would bring up the popup. If both panels stay hidden, the level is what holds them back.
TEST_F(ChallengeDisplaysTest, APlayerAtLevelFourSeesNeitherFooter) {
  Build("4");
  Flow(GameFlowState::SpawnStart);
  Rounds(1);
  world.Play(1, 1.0 / 60);
  EXPECT_FALSE(marquee->Panel->ActiveSelf());
  EXPECT_FALSE(popup->Panel->ActiveSelf());
}

TEST_F(ChallengeDisplaysTest, ACompletionPopsUpNamingTheChallengeAndLeavesAfterItsLinger) {
  Build();
  Rounds(1);
  EXPECT_TRUE(popup->Panel->ActiveSelf());
  EXPECT_EQ(popup->MessageText->GetText(), "Easy: end 1 rounds");
  // Half a second to arrive and 1.9 s of linger, so the popup is checked 2.4 s in while it still
  // stands. The 0.7 s that follow must cover the end of the linger and the slide out.
  world.Play(0.5 + 1.9, 1.0 / 60);
  EXPECT_NEAR(Rect(*popup).AnchoredPosition().y, 0, 0.01) << "still lingering";
  world.Play(0.7, 1.0 / 60);
  EXPECT_FALSE(popup->Panel->ActiveSelf());
}

TEST_F(ChallengeDisplaysTest, ThePauseListFollowsProgressAndShowsTheBonusWhenAllThreeAreDone) {
  Build();
  Clock::Main().SetTimeScale(0);  // paused: the list slides in real time
  Svc::Get<Events>().Dispatch(PauseEvent{.Paused = true});
  world.Play(0.3, 1.0 / 60);
  ASSERT_TRUE(list->UI->ActiveSelf());
  EXPECT_NEAR(RectTransform::Of(*list->UI)->AnchoredPosition().x, 0, 0.01);
  auto row = [&](int i) { return list->ChallengeItems[i].Get(); };
  EXPECT_EQ(row(1)->Title->GetText(), "Medium: end 2 rounds");
  // Game time runs again but the list stays open, since no unpause event has been sent: the rows
  // must follow progress while they are on screen.
  Clock::Main().SetTimeScale(1);
  Rounds(1);
  EXPECT_TRUE(row(0)->CheckIcon->GetGameObject().ActiveSelf());
  EXPECT_FALSE(row(1)->CheckIcon->GetGameObject().ActiveSelf());
  // One round is half of Medium's two and a third of Hard's three.
  EXPECT_FLOAT_EQ(row(1)->ProgressBar->Fill->FillAmount(), 0.5f);
  EXPECT_NEAR(row(2)->ProgressBar->Fill->FillAmount(), 1.0f / 3, 1e-6);
  EXPECT_FALSE(list->ChallengeItemBonus->CheckIcon->GetGameObject().ActiveSelf());
  // The second round finishes Medium but leaves Hard at two of three, so the event for the whole
  // set must wait for the third.
  Rounds(1);
  EXPECT_EQ(AllDailiesEvents(), 0);
  Rounds(1);
  EXPECT_TRUE(list->ChallengeItemBonus->CheckIcon->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(list->ChallengeItemBonus->ProgressBar->Fill->FillAmount(), 1);
  EXPECT_EQ(AllDailiesEvents(), 1);
  EXPECT_EQ(sink.Events.back().Properties["xp_reward"], 100);

  Svc::Get<Events>().Dispatch(PauseEvent{.Paused = false});
  world.Play(0.3, 1.0 / 60);
  EXPECT_FALSE(list->UI->ActiveSelf());
  EXPECT_NEAR(RectTransform::Of(*list->UI)->AnchoredPosition().x, DailyChallengePauseMenu::HIDDEN_X, 0.01);
}

TEST_F(ChallengeDisplaysTest, TheServersBonusKeepsTheBonusRowDoneAndAShortSetHidesARow) {
  Build();
  // Index -1 stands for the bonus and not for one of the challenges: it ticks the bonus row though
  // no round has been played.
  Svc::Get<DailyChallenges>().MarkChallengeReported(-1);
  EXPECT_TRUE(list->ChallengeItemBonus->CheckIcon->GetGameObject().ActiveSelf());
  // The definitions are copied out first, because the set they come from is about to be replaced.
  std::vector<DailyChallengeDefinition> two;
  for (const auto& tracker : Svc::Get<DailyChallenges>().TodaysChallenges()->All)
    if (two.size() < 2) two.push_back(tracker->Definition);
  Svc::Get<DailyChallenges>().CreateDailyChallengeSet(two);
  // Tells the list that the set has changed. It then hides the third row, which has no challenge
  // left to show.
  Svc::Get<Events>().Dispatch<DailyChallengesLoadedEvent>();
  EXPECT_TRUE(list->ChallengeItems[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(list->ChallengeItems[2]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(list->ChallengeItemBonus->CheckIcon->GetGameObject().ActiveSelf()) << "the bonus is still today's";
  // Three rounds would complete the full set of three. With two challenges both are done, and
  // still no all_dailies event may go out.
  Rounds(3);
  EXPECT_EQ(AllDailiesEvents(), 0) << "two of three done is not all three";
}

TEST_F(ChallengeDisplaysTest, TheOlderFooterSlidesUpScrollsItsTextToTheEndAndLeaves) {
  Build();
  // Gives the strip a frame to take its place before its start and width are measured.
  world.Frames(1);
  const RectTransform& content = *RectTransform::Of(*older->MarqueeContent);
  const float start = content.AnchoredPosition().x;
  const float overflow = content.Size().x - RectTransform::Of(*older->MarqueeMask)->Size().x;
  ASSERT_GT(overflow, 0);
  Flow(GameFlowState::SpawnStart);
  // Half a second to slide up, a one-second wait and three seconds of scrolling, with 0.05 s to
  // spare: 4.55 s in, the strip stands at its end and the footer is still up.
  world.Play(0.5 + 1 + 3 + 0.05, 1.0 / 60);
  EXPECT_NEAR(Rect(*older).AnchoredPosition().y, 0, 0.01);
  EXPECT_NEAR(content.AnchoredPosition().x, start - overflow, 1);
  // One second to read the end of the text, then the slide down. The strip must also be back at
  // its start for the next showing.
  world.Play(1 + 0.6, 1.0 / 60);
  EXPECT_NEAR(Rect(*older).AnchoredPosition().y, -110, 0.01);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().x, start);
}

}  // namespace
}  // namespace hopscape
