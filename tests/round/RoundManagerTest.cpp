/*
 * Plays whole rounds on the main stage and checks what each leaves behind: flow states, analytics,
 * stored stats, dialogs, camera moves and stage reloads. A test loads the stage, gets the goat
 * into play, lets game time pass, kills the goat and leaves the round end, which leads to the next
 * round or to a reload. Dialogs hold a round back, so many waits close them while they poll. Event
 * traces write each event down as text at the moment it is heard, and their place in the listener
 * order matters: one subscribed before the stage loads also hears LevelStart. Stats carry over
 * from round to round within a test, so the order of the rounds is part of several expectations.
 */
#include "round/RoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "core/GameFlowState.h"
#include "core/PlayerEvents.h"
#include "core/RoundEvents.h"
#include "cosmetics/CosmeticEquipEvent.h"
#include "platform/character/Checkpoint.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/StatTracker.h"
#include "round/TimeTracker.h"
#include "round/TrackingCamera.h"
#include "support/EventTrace.h"
#include "support/LogCapture.h"
#include "support/MainStage.h"
#include "support/ShakeProbe.h"
#include "ui/FlyIn.h"

namespace hopscape {
namespace {

class RoundManagerTest : public testing::MainStageTest {
 protected:
  /// Plays a round of `seconds` game seconds from its start and dies.
  void PlayAndDie(double seconds) {
    // A failed ASSERT returns from this helper alone; the calling test carries on with its next
    // line.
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
  // Three seconds is well over the one-second countdown, so a round that the tutorial failed to
  // hold would have started by now.
  world.Play(3, 0.25);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Count(EventNames(), "Game_RoundStart"), 0);
  EXPECT_TRUE(RoundManager::IsFirstTimePlaying());

  Find<TutorialDialog>()->Button_Okay();
  // The offline warning stands between the tutorial and the countdown, so the wait closes it
  // whenever it turns up. It ends on the first frame on which LastPlay counts as written.
  ASSERT_TRUE(StepUntil([] {
    if (auto* warning = Find<OfflineWarningDialog>()) warning->Exit();
    return !RoundManager::IsFirstTimePlaying();
  }));
  EXPECT_FALSE(Playing()) << "written when the countdown begins, before the goat is in play";
  EXPECT_TRUE(std::regex_match(Settings::Store().GetString("LastPlay"),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}Z)")));
  ASSERT_TRUE(PlayRound());

  LoadStage();  // the next level start: no tutorial any more
  // Stops at whichever comes first, play or a tutorial. The null check that follows then tells the
  // two apart.
  ASSERT_TRUE(StepUntil([this] {
    if (auto* warning = Find<OfflineWarningDialog>()) warning->Exit();
    return Playing() || Find<TutorialDialog>() != nullptr;
  }));
  EXPECT_EQ(Find<TutorialDialog>(), nullptr);
}

TEST_F(RoundManagerTest, ARoundGoesThroughTheFlowStatesInOrder) {
  // A separate trace for the load, because LevelStart goes out while LoadStage() runs and the
  // trace below is subscribed too late to hear it.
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
  // PlayerDeathEvent falls between the two death states. The second SpawnStart to Playing run
  // shows that leaving the round end starts another round without a new LevelStart.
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
  // DeathComplete is requested in the middle of the DeathStart announcement, yet this listener
  // must hear DeathStart first. That holds only if a state requested during an announcement waits
  // until the current one has reached its listeners.
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"LevelStart", "SpawnStart", "SpawnComplete", "Playing", "DeathStart",
                                                  "DeathComplete", "SpawnStart", "SpawnComplete", "Playing"}));
}

TEST_F(RoundManagerTest, ARoundSendsItsAnalyticsInOrder) {
  LoadStage();
  PlayAndDie(3);
  ASSERT_TRUE(LeaveRoundEnd());
  ASSERT_TRUE(PlayRound());

  std::vector<std::string> round;
  // rfind with position 0 can match only at the start, so this is a prefix test. Names beginning
  // with "GameUI_" do not pass it.
  for (const std::string& name : EventNames())
    if (name.rfind("Game_", 0) == 0) round.push_back(name);
  EXPECT_EQ(round, (std::vector<std::string>{"Game_LevelStart", "Game_RoundStart", "Game_PlayerDeath", "Game_RoundStart"}));

  std::vector<bool> firstSpawn;
  for (const auto& e : sink.Events)
    if (e.Name == "Game_RoundStart") firstSpawn.push_back(e.Properties.at("first_spawn_since_scene_loaded").get<bool>());
  // The first round after loading says true and the second false. After the reload at the end of
  // the test the flag is true again.
  EXPECT_EQ(firstSpawn, (std::vector<bool>{true, false}));

  const auto* death = LastEvent("Game_PlayerDeath");
  ASSERT_NE(death, nullptr);
  std::vector<std::string> keys;
  // The keys are compared as a sequence. The expected list is not alphabetical, so the properties
  // have to keep the order in which they were added.
  for (const auto& [key, value] : death->Properties.items())
    if (key != "round_id") keys.push_back(key);  // the global property rides along
  const std::vector<std::string> expected = {"time_elapsed", "kill_count",        "gem_count",     "player_level",
                                             "current_skin", "current_enemyskin", "current_trail", "current_background",
                                             "current_gemskin", "current_music",   "online"};
  EXPECT_EQ(keys, expected);
  // The death belongs to the first round, while the latest Game_RoundStart is already that of the
  // second. Taking the last event would compare the ids of two different rounds.
  const auto firstStart = std::find_if(sink.Events.begin(), sink.Events.end(), [](const auto& e) { return e.Name == "Game_RoundStart"; });
  EXPECT_EQ(death->Properties.at("round_id"), firstStart->Properties.at("round_id")) << "the round's id is a global property";
  // An exact comparison is possible because the three seconds are played as twelve frames of 0.25
  // s, and a quarter is an exact binary fraction.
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
  // Each event carries the average from before its round was counted: the first round of 10 meets
  // 0, and the round of 20 meets 10 although the stored average then becomes (10 + 20) / 2 = 15.
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"10 over 0", "20 over 10"}));
}

TEST_F(RoundManagerTest, TheAverageCheckComparesWithTheStoredAverageRoundedDown) {
  testing::EventTrace trace;
  trace.Record<AverageScoreIncreaseEvent>([](const AverageScoreIncreaseEvent& e) {
    char line[64];
    std::snprintf(line, sizeof line, "%.1f over %g", e.LastRoundScore, e.PreviousAverageScore);
    return std::string(line);
  });
  LoadStage();
  // A stored 12.9 is compared as 12, so 12.6 is published although it lies below the true average,
  // while 11.9 is not. A stored 13.0 stays 13, so 13.4 passes and 12.9 does not.
  const struct {
    double Seconds;
    float StoredAverage;
    const char* Published;  // null: nothing
  } cases[] = {
      {12.6, 12.9f, "12.6 over 12"},
      {11.9, 12.9f, nullptr},
      {13.4, 13.0f, "13.4 over 13"},
      {12.9, 13.0f, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Seconds);
    // Set anew for each case, since the round just played has changed the stored average.
    StatTracker::SetFloat(StatTracker::AVERAGE_TIME_SECONDS, c.StoredAverage);
    trace.Lines.clear();
    PlayAndDie(c.Seconds);
    // Checked before the round end is left, so the event has to come with the death and not with
    // the next round.
    EXPECT_EQ(trace.Lines, c.Published != nullptr ? std::vector<std::string>{c.Published} : std::vector<std::string>{});
    ASSERT_TRUE(LeaveRoundEnd());
  }
}

TEST_F(RoundManagerTest, TheDeathShakesTheCameraByATenthForHalfASecond) {
  LoadStage();
  ASSERT_TRUE(PlayRound());
  world.Play(1, 1.0 / 60);  // before the first creep, so no stomp shakes it
  Die();
  // Watched for 0.8 s, longer than the shake, so that the camera's return to rest is seen as well.
  const testing::ShakeSeen shake = testing::WatchShake(world, *TrackingCamera::Instance()->Shaker, 0.8);
  EXPECT_LE(shake.Peak, 0.1f + 1e-5f);
  EXPECT_GT(shake.Peak, 0.03f) << "its random offsets reach well past a third of the intensity";
  // Three frames of leeway, as the last random offsets can be too small to count as movement.
  EXPECT_GT(shake.LastMoved, 0.5 - 3.0 / 60) << "shook to the end of its 0.5 s";
  EXPECT_LE(shake.LastMoved, 0.5 + 1e-6);
  EXPECT_TRUE(shake.AtRestAtTheEnd);
}

TEST_F(RoundManagerTest, ARoundStartRestsTheCameraCountsDownAGameSecondAndPutsTheGoatAtTheCheckpoint) {
  LoadStage();
  RoundManager& rounds = *RoundManager::Instance();
  LevelManager& level = *LevelManager::Instance();
  TrackingCamera& camera = *TrackingCamera::Instance();
  Character& goat = *level.FirstPlayer();
  // The goat comes back at the level's current checkpoint, which here is not the start point.
  const Vector3 start = rounds.StartPoint->Position();
  auto& elsewhere = GameObject::Create("Elsewhere").AddComponent<Checkpoint>();
  // Five units to the side of the start point, so a goat put back at the start could not pass for
  // one put at the checkpoint.
  elsewhere.GetTransform().SetPosition(start + Vector3{5, 0, 0});
  level.SetCurrentCheckpoint(&elsewhere);

  double spawnStartAt = -1, spawnCompleteAt = -1;
  bool restsOnTheStart = false;
  Vector3 restSpot, goatPlacedAt;
  bool textsLeaveWithTheGoat = false, followsTheGoat = false;
  // The stage's countdown words are fly-ins.
  const FlyIn* texts[] = {dynamic_cast<const FlyIn*>(rounds.TextReady.Get()), dynamic_cast<const FlyIn*>(rounds.TextSet.Get()),
                          dynamic_cast<const FlyIn*>(rounds.TextGo.Get())};
  for (const FlyIn* text : texts) ASSERT_NE(text, nullptr);
  auto allActive = [&texts] {
    return std::all_of(std::begin(texts), std::end(texts), [](const FlyIn* t) { return t->GetGameObject().ActiveSelf(); });
  };
  testing::EventTrace trace;
  // The listener takes its readings while the state is being announced. The camera must therefore
  // have its target, and the goat its place, by the time SpawnStart and SpawnComplete are heard;
  // reading them after a frame would not show that.
  trace.Record<GameFlowEvent>([&](const GameFlowEvent& e) {
    if (e.CurrentState == GameFlowState::SpawnStart) {
      spawnStartAt = Clock::Main().GameTime();
      restsOnTheStart = camera.Target.Get() == &rounds.StartPoint->GetGameObject() && !camera.FollowTarget;
      restSpot = camera.GetIdealCamPos(true);
    } else if (e.CurrentState == GameFlowState::SpawnComplete) {
      spawnCompleteAt = Clock::Main().GameTime();
      goatPlacedAt = goat.GetTransform().Position();
      textsLeaveWithTheGoat = allActive();
      followsTheGoat = camera.Target.Get() == &goat.GetGameObject() && camera.FollowTarget;
    }
    return std::string(ToString(e.CurrentState));
  });
  PlayAndDie(2);  // the next round is watched: the camera is away from the start by then
  // The round just played has filled both times in. Minus one means not heard yet, which no game
  // time can be mistaken for, so the waits below catch the next round.
  spawnStartAt = spawnCompleteAt = -1;
  // At half speed a frame of 1/60 s moves game time by 1/120 s. A countdown that ran on real time
  // would end after half a game second and fail the checks below.
  Clock::Main().SetTimeScale(0.5);  // the countdown counts game time
  ASSERT_TRUE(LeaveRoundEnd());
  ASSERT_TRUE(StepUntil([&] { return spawnStartAt >= 0; }));
  const Vector3 from = camera.GetTransform().Position();
  // If the camera already stood at its resting place, the glide checks would pass without any
  // movement.
  ASSERT_GT(Vector3::Distance(from, restSpot), 1) << "the camera has somewhere to go";
  EXPECT_TRUE(restsOnTheStart) << "the camera's target is the start point, not followed";
  const auto playUntil = [&](double sinceStart) {
    while (Clock::Main().GameTime() - spawnStartAt < sinceStart) world.Step(1.0 / 60);
  };

  // Half way through the 0.5 s glide the camera must be clear of both ends, which rules out a jump
  // at the beginning as well as one at the end.
  playUntil(0.25);  // the glide is half way
  EXPECT_GT(Vector3::Distance(camera.GetTransform().Position(), restSpot), 0.2f);
  EXPECT_GT(Vector3::Distance(camera.GetTransform().Position(), from), 0.2f);
  EXPECT_TRUE(allActive()) << "Ready, Set and Go fly in";
  playUntil(0.5 + 1.0 / 60);
  EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), restSpot), 1e-3f) << "at rest after 0.5 s";
  // Shortly before the countdown ends: the camera still rests, the goat has not been placed and
  // the words have not begun to leave.
  playUntil(0.95);
  EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), restSpot), 1e-3f);
  EXPECT_FALSE(camera.FollowTarget);
  EXPECT_EQ(spawnCompleteAt, -1) << "the goat waits for the countdown";
  for (const FlyIn* text : texts) {
    EXPECT_TRUE(text->GetGameObject().ActiveSelf()) << text->GetGameObject().Name();
    EXPECT_LT(Vector2::Distance(RectTransform::Of(text->GetGameObject())->AnchoredPosition(), text->Place()), 0.5f)
        << text->GetGameObject().Name() << " stays in its place";
  }

  ASSERT_TRUE(StepUntil([&] { return spawnCompleteAt >= 0; }, 2));
  EXPECT_GE(spawnCompleteAt - spawnStartAt, 1.0 - 1e-6);
  // The allowance of 2/120 s is two frames at this time scale, for a countdown that ends between
  // frames.
  EXPECT_LE(spawnCompleteAt - spawnStartAt, 1.0 + 2.0 / 120) << "a second of game time at half speed";
  EXPECT_FLOAT_EQ(goatPlacedAt.x, elsewhere.Position().x);
  EXPECT_FLOAT_EQ(goatPlacedAt.y, elsewhere.Position().y);
  EXPECT_TRUE(followsTheGoat);
  EXPECT_TRUE(textsLeaveWithTheGoat) << "the texts are still on their way out";
  // The words are still active at SpawnComplete and leave afterwards: after 0.125 s they are more
  // than 10 away from their places, and by 0.3 s they are switched off.
  playUntil(spawnCompleteAt - spawnStartAt + 0.125);
  for (const FlyIn* text : texts)
    EXPECT_GT(Vector2::Distance(RectTransform::Of(text->GetGameObject())->AnchoredPosition(), text->Place()), 10)
        << text->GetGameObject().Name() << " flies back";
  playUntil(spawnCompleteAt - spawnStartAt + 0.3);
  for (const FlyIn* text : texts) EXPECT_FALSE(text->GetGameObject().ActiveSelf()) << text->GetGameObject().Name();
  EXPECT_TRUE(Playing());
}

TEST_F(RoundManagerTest, APersonalBestNeedsThirtySeconds) {
  LoadStage();
  struct Case {
    double seconds;
    bool best;
    int bestTime;
  };
  // The cases build on each other. 29.5 s is too short and leaves the best at 0; 30.5 s is stored
  // as 30 whole seconds; a second 30.5 s is again 30, which does not beat 30, so the ordinary
  // dialog comes up.
  for (const Case c : {Case{29.5, false, 0}, Case{30.5, true, 30}, Case{30.5, false, 30}}) {
    SCOPED_TRACE(c.seconds);
    PlayAndDie(c.seconds);
    // Waits for either dialog, so a wrong one fails the next check at once instead of running into
    // the time limit.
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
  // The 2.5 s round is shown in whole seconds, with the fraction dropped.
  EXPECT_EQ(over.FinalScore->GetText(), "2 seconds");
}

TEST_F(RoundManagerTest, TheOfflineWarningComesOncePerForegroundPeriod) {
  LoadStage();
  int warnings = 0;
  // Closes whatever stands in the way of the round and counts the warnings as it does so. The
  // count is never reset, so it covers all three rounds.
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
  // Going to the background and back starts a new foreground period. It happens at the round end,
  // so the warning is due again before the third round.
  world.Engine().ApplicationPause(true);
  world.Engine().ApplicationPause(false);
  ASSERT_TRUE(LeaveRoundEnd());
  ASSERT_TRUE(play());
  EXPECT_EQ(warnings, 2);
}

TEST_F(RoundManagerTest, AWarningTheStageTookAwayUnclosedComesAgain) {
  // Unlike the waits in the other tests, this one leaves the warning open. What counts as having
  // warned is the player closing it, not its appearance.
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
  // After the reload this pointer is used just for comparison, never followed, because the manager
  // it points to goes away with the old stage.
  const RoundManager* before = RoundManager::Instance();
  Svc::Get<Events>().Dispatch(CosmeticEquipEvent{});
  EXPECT_TRUE(before->ReloadSceneRequested());
  const std::size_t eventsBefore = sink.Events.size();
  Find<GameOverDialog>()->Button_TryAgain();
  // Shorter than the half second the camera takes to come to rest, so the old manager must still
  // be there.
  world.Play(0.4, 1.0 / 60);
  EXPECT_EQ(RoundManager::Instance(), before) << "the camera rests first";
  ASSERT_TRUE(StepUntil([before] { return RoundManager::Instance() != nullptr && RoundManager::Instance() != before; }, 2));
  world.Frames(3);
  std::vector<std::string> after;
  for (std::size_t i = eventsBefore; i < sink.Events.size(); ++i) after.push_back(sink.Events[i].Name);
  // The dialogs send events of their own with this prefix. With them removed, a round started
  // before the reload would show up as the first entry.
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
  // Capturing starts just before the unload, so errors logged earlier do not count.
  testing::LogCapture log;
  world.Scenes().LoadScene("Tests/Elsewhere");
  // Three times the length of the countdown. One that outlived its stage would have announced
  // SpawnComplete within this time, and SpawnStart would no longer be the last line.
  world.Play(3, 0.25);
  EXPECT_EQ(RoundManager::Instance(), nullptr);
  EXPECT_EQ(trace.Lines.back(), "SpawnStart");
  EXPECT_TRUE(log.AtLeast(LogLevel::Error).empty());
}

}  // namespace
}  // namespace hopscape
