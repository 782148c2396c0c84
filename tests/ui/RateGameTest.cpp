/*
 * Checks when the game asks for a rating and what each answer leads to. Every round goes through
 * TryPromptRatePopup, which adds its seconds to a stored total and weighs the grace day, that
 * total, earlier answers and the score milestones. Time comes from `now`, which the tests move by
 * hand, and what is remembered between decisions sits in the settings store. When the panel comes
 * up, the returned task stays open until a choice is made on it, so a test that gets a panel has
 * to answer it.
 */
#include "ui/RateGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/RoundEndTemplates.h"
#include "core/DateTimeExtensions.h"
#include "platform/engine/Object.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/UrlOpener.h"
#include "platform/render/Screen.h"
#include "support/RecordingUrlOpener.h"
#include "support/BackendStage.h"
#include "support/LogCapture.h"
#include "ui/RateGameUIController.h"

namespace hopscape {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// A device whose clock the test moves; the prompt panel is the game's own template.
class RateGameTest : public testing::BackendStage {
 protected:
  RateGameTest() {
    Screen::SetSize(1920, 1080);
    content::RegisterRoundEndTemplates();
    RateGame::NowSource = [this] { return now; };
    previousOpener = UrlOpener::Install(std::make_unique<testing::RecordingUrlOpener>(opened));
  }
  ~RateGameTest() override {
    // NowSource is static and its function captures this fixture, so it must not outlive it.
    RateGame::NowSource = nullptr;
    // The recording opener writes into `opened`, so the earlier opener goes back in before that
    // vector is destroyed.
    UrlOpener::Install(std::move(previousOpener));
  }

  RateGame& Rate() { return Svc::Get<RateGame>(); }
  static RateGameUIController* Panel() {
    const auto panels = Object::FindObjectsOfType<RateGameUIController>();
    return panels.empty() ? nullptr : panels.front();
  }
  /// A player past the grace day with `total` seconds played before this round.
  void Seasoned(int total = 5000) {
    Rate().FirstPlayGracePeriodEnd();  // the first decision would store it
    // The grace day lasts 24 h, so this ends an hour past it.
    now += 25h;
    Settings::Store().SetInt(RateGame::KEY_TOTAL_GAME_TIME, total);
  }
  /// The decision after a round of `seconds`; whether the panel came up. The panel is closed with
  /// "later" unless `keep`; the answer must arrive either way.
  bool Decide(int seconds) {
    const Task<bool> decided = Rate().TryPromptRatePopup(seconds);
    world.Frames(2);
    RateGameUIController* panel = Panel();
    // Without a panel there is nothing to wait for, so the task must already be complete and hold
    // false.
    if (panel == nullptr) {
      EXPECT_TRUE(decided.IsCompleted());
      EXPECT_FALSE(decided.Result());
      return false;
    }
    EXPECT_FALSE(decided.IsCompleted()) << "the decision waits for the panel";
    // "Later" puts the next question off by 48 h. The jump of 49 h below lets a test call Decide
    // again without that delay deciding the outcome.
    panel->UserSelectLater();
    world.Frames(2);
    EXPECT_TRUE(decided.IsCompleted() && decided.Result());
    EXPECT_EQ(Panel(), nullptr);
    now += 49h;  // past the "later" delay
    return true;
  }
  std::vector<int> PromptStages() const {
    std::vector<int> stages;
    for (const auto& e : sink.Events)
      if (e.Name == "Rate_Prompted") stages.push_back(e.Properties["stage"].get<int>());
    return stages;
  }

  // A fixed number of whole days after the epoch keeps results independent of the machine's date
  // and leaves no fraction of a second to lose when dates are stored as text.
  Clock::time_point now = Clock::time_point{} + std::chrono::days(20000);
  std::vector<std::string> opened;
  std::unique_ptr<IUrlOpener> previousOpener;
};

TEST_F(RateGameTest, TheFirstDecisionStartsTheGraceDayWhateverTheScore) {
  testing::LogCapture log;
  Settings::Store().SetInt(RateGame::KEY_TOTAL_GAME_TIME, 5000);
  EXPECT_FALSE(Decide(300));
  EXPECT_EQ(FromRoundTripString(Settings::Store().GetString(RateGame::KEY_FIRST_PLAY_GRACE_PERIOD_END)), now + 24h);
  EXPECT_TRUE(log.Contains("RateGame: Skipping because StillFirstPlayGracePeriod is true"));
  EXPECT_TRUE(log.Contains("RateGame: SECONDS_FIRST_PLAY_GRACE_PERIOD is 86400"));
  // 23 h is still inside the day, and 2 h more make 25. The same round of 300 then prompts, so the
  // grace day alone was holding it back.
  now += 23h;
  EXPECT_FALSE(Decide(300));
  now += 2h;
  EXPECT_TRUE(Decide(300));
}

TEST_F(RateGameTest, TwentyMinutesOfPlayAreNeededCountingThisRound) {
  testing::LogCapture log;
  Seasoned(1100);
  // A refused decision still stores its seconds: 1100 + 99 leaves 1199, one short of the 1200
  // needed, and the next round adds to that.
  EXPECT_FALSE(Decide(99));  // 1199
  EXPECT_EQ(Settings::Store().GetInt(RateGame::KEY_TOTAL_GAME_TIME), 1199);
  EXPECT_TRUE(log.Contains("RateGame: TotalGameTime is 1199"));
  EXPECT_TRUE(log.Contains("RateGame: SECONDS_GAME_TIME_REQUIRED is 1200"));
  EXPECT_TRUE(Decide(100));  // 1299
}

TEST_F(RateGameTest, MilestonesPromptOnceEachHighestFirst) {
  testing::LogCapture log;
  Seasoned();
  EXPECT_TRUE(Decide(120));
  // The round's own score is stored, not the milestone it reached. A milestone prompts when the
  // round reaches it and the stored score is below it: 260 reaches 250 and 120 < 250, so it
  // prompts, while 400 does not, since 260 is already above 250.
  EXPECT_EQ(Settings::Store().GetInt(RateGame::KEY_LAST_SCORE_PROMPTED), 120);
  EXPECT_TRUE(log.Contains("RateGame: Choosing to prompt because 120 >= 100 AND 0 < 100"));
  EXPECT_FALSE(Decide(90));  // 120 is not below 80
  EXPECT_TRUE(log.Contains("RateGame: Didn't find score to prompt for"));
  EXPECT_FALSE(Decide(39));
  EXPECT_TRUE(Decide(260));
  EXPECT_FALSE(Decide(400));  // past the top milestone, nothing more
  EXPECT_EQ(PromptStages(), (std::vector<int>{100, 250}));
}

TEST_F(RateGameTest, LaterSilencesTwoDaysWhileTheTimeKeepsGrowing) {
  testing::LogCapture log;
  Seasoned();
  // Written out instead of using Decide, which would move the clock 49 h on and past the delay
  // tested here.
  const Task<bool> decided = Rate().TryPromptRatePopup(45);
  world.Frames(2);
  ASSERT_NE(Panel(), nullptr);
  Panel()->UserSelectLater();
  world.Frames(2);
  EXPECT_TRUE(decided.Result());
  EXPECT_EQ(FromRoundTripString(Settings::Store().GetString(RateGame::KEY_NEXT_ASK_TIME)), now + 48h);
  EXPECT_TRUE(log.Contains("RateGame: User chose Later. NextAskTime is now "));
  now += 47h;
  EXPECT_FALSE(Rate().TryPromptRatePopup(120).Result());
  EXPECT_TRUE(log.Contains("RateGame: Skipping because DelayedTilLater is true"));
  EXPECT_EQ(Settings::Store().GetInt(RateGame::KEY_TOTAL_GAME_TIME), 5000 + 45 + 120);
  now += 2h;
  world.Frames(1);
  // 47 + 2 = 49 h, so the delay is over. The refused 120 was not stored as prompted; the last
  // score is still 45, below 100, so the same score can prompt now.
  EXPECT_TRUE(Decide(120));
  EXPECT_EQ(sink.Events.back().Name, "Rate_UserSelection");
  EXPECT_EQ(sink.Events.back().Properties["selection"], "later");
}

TEST_F(RateGameTest, ReviewAndNeverSilenceForGood) {
  struct Case {
    void (RateGameUIController::*choose)();
    const char* selection;
    const char* reason;
    bool opensStore;
  };
  for (const Case c : {Case{&RateGameUIController::UserSelectReview, "review", "UserReviewed", true},
                       Case{&RateGameUIController::UserSelectNever, "never", "NeverPrompt", false}}) {
    SCOPED_TRACE(c.selection);
    // Wipes the previous case's answer, which would otherwise silence this one from the start.
    Settings::Store().DeleteAll();
    opened.clear();
    testing::LogCapture log;
    Seasoned();
    const Task<bool> decided = Rate().TryPromptRatePopup(50);
    world.Frames(2);
    ASSERT_NE(Panel(), nullptr);
    (Panel()->*c.choose)();
    world.Frames(2);
    EXPECT_TRUE(decided.Result());
    EXPECT_EQ(sink.Events.back().Properties["selection"], c.selection);
    EXPECT_EQ(opened.size(), c.opensStore ? 1u : 0u);
    if (c.opensStore) {
      EXPECT_EQ(opened[0], RateGame::StoreUrl("Linux"));
      EXPECT_TRUE(log.Contains("RateGame: OpenURL " + opened[0]));
    }
    now += 1000h;
    // With 1000 h gone and the last score back at 0, neither the delay nor the milestones can hold
    // back a round of 300; only the stored answer can.
    Settings::Store().SetInt(RateGame::KEY_LAST_SCORE_PROMPTED, 0);
    EXPECT_FALSE(Decide(300));
    EXPECT_TRUE(log.Contains(std::string("RateGame: Skipping because ") + c.reason + " is true"));
  }
}

TEST_F(RateGameTest, StoreAddressesFollowThePlatform) {
  EXPECT_EQ(RateGame::StoreUrl("Android"), std::string("market://details?id=") + RateGame::APP_IDENTIFIER);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // prefix.
  EXPECT_EQ(RateGame::StoreUrl("Linux").rfind("https://", 0), 0u);
}

TEST_F(RateGameTest, AnUnreadableStoredDateIsWarnedAboutAndSetAnew) {
  testing::LogCapture log;
  // Neither text is a date, and the two cases end differently: the grace end is replaced by a new
  // day from now, while the next ask time counts as no delay.
  Settings::Store().SetString(RateGame::KEY_FIRST_PLAY_GRACE_PERIOD_END, "soon");
  Settings::Store().SetString(RateGame::KEY_NEXT_ASK_TIME, "later");
  Settings::Store().SetInt(RateGame::KEY_TOTAL_GAME_TIME, 5000);
  EXPECT_FALSE(Decide(120));  // a new grace day starts
  EXPECT_TRUE(log.Contains("unreadable"));
  EXPECT_EQ(FromRoundTripString(Settings::Store().GetString(RateGame::KEY_FIRST_PLAY_GRACE_PERIOD_END)), now + 24h);
  now += 25h;
  EXPECT_TRUE(Decide(120));  // the unreadable "later" does not hold it back
}

}  // namespace
}  // namespace hopscape
