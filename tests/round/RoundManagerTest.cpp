#include "round/RoundManager.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "cosmetics/CosmeticEquipEvent.h"
#include "platform/engine/SceneManager.h"
#include "progression/StatTracker.h"
#include "round/GameFlowState.h"
#include "round/PlayerEvents.h"
#include "round/RoundEvents.h"
#include "round/TimeTracker.h"
#include "support/EventTrace.h"
#include "support/LogCapture.h"
#include "platform/ui/Text.h"
#include "support/MainStage.h"

namespace hopscape {
namespace {

class RoundManagerTest : public testing::MainStageTest {
 protected:
  /// Plays a round of `seconds` game seconds from its start and dies.
  void PlayAndDie(double seconds) {
    ASSERT_TRUE(PlayRound());
    world.Play(seconds, 0.25);
    Die();
  }
  static int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
};

TEST_F(RoundManagerTest, TheTutorialHoldsTheFirstRoundAndLastPlayIsWrittenAtTheCountdown) {
  ASSERT_TRUE(RoundManager::IsFirstTimePlaying());
  LoadStage();
  ASSERT_TRUE(StepUntil([] { return Find<TutorialDialog>() != nullptr; }));
  world.Play(3, 0.25);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Count(EventNames(), "Game_RoundStart"), 0);
  EXPECT_TRUE(RoundManager::IsFirstTimePlaying());

  Find<TutorialDialog>()->Button_Okay();
  ASSERT_TRUE(StepUntil([] {
    if (auto* warning = Find<OfflineWarningDialog>()) warning->Exit();
    return !RoundManager::IsFirstTimePlaying();
  }));
  EXPECT_FALSE(Playing()) << "written when the countdown begins, before the goat is in play";
  EXPECT_TRUE(std::regex_match(Settings::Store().GetString("LastPlay"),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}Z)")));
  ASSERT_TRUE(PlayRound());

  LoadStage();  // the next level start: no tutorial any more
  ASSERT_TRUE(StepUntil([this] {
    if (auto* warning = Find<OfflineWarningDialog>()) warning->Exit();
    return Playing() || Find<TutorialDialog>() != nullptr;
  }));
  EXPECT_EQ(Find<TutorialDialog>(), nullptr);
}

TEST_F(RoundManagerTest, ARoundGoesThroughTheFlowStatesInOrder) {
  testing::EventTrace levelStart;
  levelStart.Record<GameFlowEvent>([](const GameFlowEvent& e) { return std::string(ToString(e.CurrentState)); });
  LoadStage();
  EXPECT_EQ(levelStart.Lines, std::vector<std::string>{"LevelStart"});
  // Subscribed after the round manager, so heard before it.
  testing::EventTrace trace;
  trace.Record<GameFlowEvent>([](const GameFlowEvent& e) { return std::string(ToString(e.CurrentState)); });
  trace.Record<PlayerDeathEvent>([](const PlayerDeathEvent&) { return std::string("PlayerDeathEvent"); });
  PlayAndDie(2);
  ASSERT_TRUE(LeaveRoundEnd());
  ASSERT_TRUE(StepUntil([this] { return Playing(); }));
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"SpawnStart", "SpawnComplete", "Playing", "DeathStart", "PlayerDeathEvent",
                                                  "DeathComplete", "SpawnStart", "SpawnComplete", "Playing"}));
}

TEST_F(RoundManagerTest, AListenerOlderThanTheRoundManagerHearsTheFlowStatesInOrderToo) {
  // Called after the round manager, whose death handling asks for DeathComplete while DeathStart
  // is still being announced.
  testing::EventTrace trace;
  trace.Record<GameFlowEvent>([](const GameFlowEvent& e) { return std::string(ToString(e.CurrentState)); });
  LoadStage();
  PlayAndDie(2);
  ASSERT_TRUE(LeaveRoundEnd());
  ASSERT_TRUE(StepUntil([this] { return Playing(); }));
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"LevelStart", "SpawnStart", "SpawnComplete", "Playing", "DeathStart",
                                                  "DeathComplete", "SpawnStart", "SpawnComplete", "Playing"}));
}

TEST_F(RoundManagerTest, ARoundSendsItsAnalyticsInOrder) {
  LoadStage();
  PlayAndDie(3);
  ASSERT_TRUE(LeaveRoundEnd());
  ASSERT_TRUE(PlayRound());

  std::vector<std::string> round;
  for (const std::string& name : EventNames())
    if (name.rfind("Game_", 0) == 0) round.push_back(name);
  EXPECT_EQ(round, (std::vector<std::string>{"Game_LevelStart", "Game_RoundStart", "Game_PlayerDeath", "Game_RoundStart"}));

  std::vector<bool> firstSpawn;
  for (const auto& e : sink.Events)
    if (e.Name == "Game_RoundStart") firstSpawn.push_back(e.Properties.at("first_spawn_since_scene_loaded").get<bool>());
  EXPECT_EQ(firstSpawn, (std::vector<bool>{true, false}));

  const auto* death = LastEvent("Game_PlayerDeath");
  ASSERT_NE(death, nullptr);
  std::vector<std::string> keys;
  for (const auto& [key, value] : death->Properties.items())
    if (key != "round_id") keys.push_back(key);  // the global property rides along
  const std::vector<std::string> expected = {"time_elapsed", "kill_count",        "gem_count",     "player_level",
                                             "current_skin", "current_enemyskin", "current_trail", "current_background",
                                             "current_gemskin", "current_music",   "online"};
  EXPECT_EQ(keys, expected);
  const auto firstStart = std::find_if(sink.Events.begin(), sink.Events.end(), [](const auto& e) { return e.Name == "Game_RoundStart"; });
  EXPECT_EQ(death->Properties.at("round_id"), firstStart->Properties.at("round_id")) << "the round's id is a global property";
  EXPECT_EQ(death->Properties.at("time_elapsed").get<float>(), 3.0f);
  EXPECT_EQ(death->Properties.at("current_skin").get<std::string>(), "playerskin_classic");
  EXPECT_FALSE(death->Properties.at("online").get<bool>());

  LoadStage();  // a new loading of the stage starts over
  ASSERT_TRUE(PlayRound());
  EXPECT_TRUE(LastEvent("Game_RoundStart")->Properties.at("first_spawn_since_scene_loaded").get<bool>());
}

TEST_F(RoundManagerTest, RoundsOfTenAndTwentySecondsAverageFifteen) {
  testing::EventTrace trace;
  trace.Record<AverageScoreIncreaseEvent>([](const AverageScoreIncreaseEvent& e) {
    return std::to_string(static_cast<int>(e.LastRoundScore)) + " over " + std::to_string(static_cast<int>(e.PreviousAverageScore));
  });
  LoadStage();
  PlayAndDie(10);
  ASSERT_TRUE(LeaveRoundEnd());
  EXPECT_EQ(StatTracker::GetInt("GamesPlayed", 0), 1);
  EXPECT_NEAR(StatTracker::GetFloat("AverageTime", 0), 10, 0.05);
  PlayAndDie(20);
  ASSERT_TRUE(LeaveRoundEnd());
  EXPECT_EQ(StatTracker::GetInt("GamesPlayed", 0), 2);
  EXPECT_NEAR(StatTracker::GetFloat("AverageTime", 0), 15, 0.05);
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"10 over 0", "20 over 10"}));
}

TEST_F(RoundManagerTest, APersonalBestNeedsThirtySeconds) {
  LoadStage();
  struct Case {
    double seconds;
    bool best;
    int bestTime;
  };
  for (const Case c : {Case{29.5, false, 0}, Case{30.5, true, 30}, Case{30.5, false, 30}}) {
    SCOPED_TRACE(c.seconds);
    PlayAndDie(c.seconds);
    const bool shown = StepUntil([] { return Find<HighScoreDialog>() != nullptr || Find<GameOverDialog>() != nullptr; });
    ASSERT_TRUE(shown);
    EXPECT_EQ(Find<HighScoreDialog>() != nullptr, c.best);
    EXPECT_EQ(StatTracker::GetInt("BestTime", 0), c.bestTime);
    ASSERT_TRUE(LeaveRoundEnd());
  }
}

TEST_F(RoundManagerTest, AnOfflineRoundShowsTheOfflineRow) {
  LoadStage();
  PlayAndDie(2.5);
  ASSERT_TRUE(StepUntil([] { return Find<GameOverDialog>() != nullptr; }));
  world.Frames(3);
  const GameOverDialog& over = *Find<GameOverDialog>();
  EXPECT_TRUE(over.OfflineRow->ActiveSelf());
  EXPECT_FALSE(over.SavingRow->ActiveSelf());
  EXPECT_FALSE(over.ErrorRow->ActiveSelf());
  EXPECT_FALSE(over.RewardRow->ActiveSelf());
  EXPECT_EQ(over.FinalScore->GetText(), "2 seconds");
}

TEST_F(RoundManagerTest, TheOfflineWarningComesOncePerForegroundPeriod) {
  LoadStage();
  int warnings = 0;
  auto play = [&] {
    return StepUntil([&] {
      if (auto* tutorial = Find<TutorialDialog>()) tutorial->Button_Okay();
      if (auto* warning = Find<OfflineWarningDialog>()) {
        ++warnings;
        warning->Exit();
      }
      return Playing();
    });
  };
  ASSERT_TRUE(play());
  EXPECT_EQ(warnings, 1);
  Die();
  ASSERT_TRUE(LeaveRoundEnd());
  ASSERT_TRUE(play());
  EXPECT_EQ(warnings, 1);
  Die();
  world.Engine().ApplicationPause(true);
  world.Engine().ApplicationPause(false);
  ASSERT_TRUE(LeaveRoundEnd());
  ASSERT_TRUE(play());
  EXPECT_EQ(warnings, 2);
}

TEST_F(RoundManagerTest, AWarningTheStageTookAwayUnclosedComesAgain) {
  auto warned = [this] {
    return StepUntil([] {
      if (auto* tutorial = Find<TutorialDialog>()) tutorial->Button_Okay();
      return Find<OfflineWarningDialog>() != nullptr;
    });
  };
  LoadStage();
  ASSERT_TRUE(warned());
  LoadStage();  // the stage reloads under the open warning, as after an equip
  EXPECT_TRUE(warned()) << "the player never closed it, so the next offline round in the same foreground period warns";
}

TEST_F(RoundManagerTest, AnEquipDuringTheRoundEndReloadsTheStageInsteadOfANewRound) {
  LoadStage();
  PlayAndDie(2);
  ASSERT_TRUE(StepUntil([] { return Find<GameOverDialog>() != nullptr; }));
  const RoundManager* before = RoundManager::Instance();
  Svc::Get<Events>().Dispatch(CosmeticEquipEvent{});
  EXPECT_TRUE(before->ReloadSceneRequested());
  const std::size_t eventsBefore = sink.Events.size();
  Find<GameOverDialog>()->Button_TryAgain();
  world.Play(0.4, 1.0 / 60);
  EXPECT_EQ(RoundManager::Instance(), before) << "the camera rests first";
  ASSERT_TRUE(StepUntil([before] { return RoundManager::Instance() != nullptr && RoundManager::Instance() != before; }, 2));
  world.Frames(3);
  std::vector<std::string> after;
  for (std::size_t i = eventsBefore; i < sink.Events.size(); ++i) after.push_back(sink.Events[i].Name);
  std::erase_if(after, [](const std::string& name) { return name.rfind("GameUI_", 0) == 0; });
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), "Game_LevelStart") << "no round was started before the reload";
  EXPECT_FALSE(RoundManager::Instance()->ReloadSceneRequested());
}

TEST_F(RoundManagerTest, UnloadingTheStageDuringTheCountdownEndsTheRoundQuietly) {
  SceneManager::Register("Tests/Elsewhere", [](Scene&) {});
  testing::EventTrace trace;
  trace.Record<GameFlowEvent>([](const GameFlowEvent& e) { return std::string(ToString(e.CurrentState)); });
  LoadStage();
  ASSERT_TRUE(StepUntil([this, &trace] {
    if (auto* tutorial = Find<TutorialDialog>()) tutorial->Button_Okay();
    if (auto* warning = Find<OfflineWarningDialog>()) warning->Exit();
    return !trace.Lines.empty() && trace.Lines.back() == "SpawnStart";
  }));
  testing::LogCapture log;
  world.Scenes().LoadScene("Tests/Elsewhere");
  world.Play(3, 0.25);
  EXPECT_EQ(RoundManager::Instance(), nullptr);
  EXPECT_EQ(trace.Lines.back(), "SpawnStart");
  EXPECT_TRUE(log.AtLeast(LogLevel::Error).empty());
}

}  // namespace
}  // namespace hopscape
