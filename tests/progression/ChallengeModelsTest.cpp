// Every challenge model, driven by the events it hears: a table of event sequences and the
// progress each leaves.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EnemyAbortionEvent.h"
#include "core/EnemyEvents.h"
#include "core/GameFlowState.h"
#include "core/GemEvent.h"
#include "core/GondolaEvents.h"
#include "core/PlayerEvents.h"
#include "core/PowerUpEvents.h"
#include "core/RoundEvents.h"
#include "core/TimerChangeEvent.h"
#include "cosmetics/Cosmetics.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "progression/ChallengeEvents.h"
#include "progression/DailyChallengeModels.h"
#include "progression/IRoundClock.h"
#include "support/EventTrace.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using nlohmann::json;

// The round timer as the models read it: an elapsed time the test sets.
class FakeRoundClock final : public Component, public IRoundClock {
 public:
  // Negative until a test sets a time, which stands for no round running.
  float Elapsed = -1.0f;
  float CurrentRoundTimeElapsed() const override { return Elapsed; }
};

class ChallengeModelsTest : public testing::WorldTest {
 protected:
  // Swaps the shared services for ones held in memory, so progress starts empty in each test and
  // nothing is written to disk. The body runs after the members are set up, so the clock already
  // exists when it is claimed as the round clock.
  ChallengeModelsTest()
      : sink(static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()))) {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    IRoundClock::Claim(clock);
  }
  // The sinks are shared beyond this fixture, so they are removed here; the `sink` reference must
  // not be used afterwards.
  ~ChallengeModelsTest() override { AnalyticsSinks::RemoveAll(); }

  // Builds the model named by `model` and starts it, or returns null when the name is unknown. The
  // caller owns the result. The difficulty is fixed at 2, and this number, not the id, ends the
  // storage key "DailyChallenges_Progress_2", so all trackers made here share one stored progress.
  std::unique_ptr<AbstractChallengeModel> Track(const std::string& model, int requirement,
                                                std::optional<json> variant1 = std::nullopt,
                                                std::optional<json> variant2 = std::nullopt,
                                                std::optional<std::string> uniqueCosmetic = std::nullopt) {
    DailyChallengeDefinition definition{.Id = "c",
                                        .Description = "d",
                                        .Difficulty = 2,
                                        .Model = model,
                                        .Requirement = requirement,
                                        .Variant1 = variant1,
                                        .Variant2 = variant2,
                                        .UniqueCosmetic = uniqueCosmetic};
    auto tracker = Svc::Get<DailyChallengeModels>().GetConcreteChallenge(definition);
    if (tracker) tracker->StartTrackingPublic();
    return tracker;
  }

  FakeAnalyticsSink& sink;
  FakeRoundClock& clock = GameObject::Create("Clock").AddComponent<FakeRoundClock>();
};

using Step = std::function<void()>;

template <class T>
Step Publish(T record) {
  // The record is copied into the step, and the event service is looked up only when the step
  // runs. That is what lets the constants below be built at program start, before any test world
  // exists, and lets one step be run many times.
  return [record] { Svc::Get<Events>().Dispatch(record); };
}
Step Flow(GameFlowState state) { return Publish(GameFlowEvent{.CurrentState = state}); }
Step Tick(int seconds) { return Publish(TimerChangeEvent{.TimeSeconds = seconds}); }
// A jump that is not grounded is an air jump.
Step Jump(bool grounded) { return Publish(PlayerJumpEvent{.IsGrounded = grounded}); }
// A kind of None marks a mixed streak, one made of several enemy types.
Step Streak(int size, EnemyType type) { return Publish(StreakStompEvent{.StreakEnemyType = type, .StreakSize = size}); }
Step Kill(EnemyType type) { return Publish(EnemyKilledEvent{.EnemyType = type}); }
Step Hat(EnemyType type) { return Publish(HatKnockedEvent{.EnemyType = type}); }
Step PowerUp(const char* id) { return Publish(PowerUpTriggeredEvent{.PowerUpType = id}); }
Step Surface(bool entered) { return Publish(GondolaTopSurfaceEvent{.Entered = entered}); }
Step Zone(bool entered) { return Publish(GondolaTopZoneEvent{.Entered = entered}); }
// Writes the equipped item straight to the settings and publishes no event, so a model can notice
// it only when it next reads the store. The copied pointers stay valid because callers pass string
// literals.
Step Equip(const char* kind, const char* item) {
  return [=] { Settings::Store().SetString(Cosmetics::ItemIdKey(kind), item); };
}
// Gem, Death and the others carry no data that a row varies, so one shared step each is enough.
// Death is the player's death event and is separate from the flow state DeathStart, which ends a
// round's counts.
const Step Gem = Publish(GemEvent{.Slot = 1});
const Step Death = Publish(PlayerDeathEvent{});
const Step Abort = Publish(EnemyAbortionEvent{});
const Step Stomp = Publish(EnemyStompedEvent{});
const Step Shades = Publish(RockShadesEvent{});
const Step LostShades = Publish(LostShadesEvent{});
const Step AverageBeaten = Publish(AverageScoreIncreaseEvent{});
const Step GondolaTouch = Publish(GondolaTouchEvent{});

// One row of the table: a model with its settings, the steps to run and the progress they must
// leave. What the variants mean depends on the model: a number of seconds, a streak size, a
// power-up id or an enemy kind. The requirement stays above the expected progress in each row,
// because a completed challenge stops counting and would hide extra steps.
struct ModelCase {
  const char* name;
  const char* model;
  int requirement;
  std::optional<json> variant1;
  std::optional<json> variant2;
  // Each step runs with the round clock at its elapsed time (-1: no round runs).
  std::vector<std::pair<float, Step>> steps;
  int progress;
};

// Runs each row against a fresh tracker. Several rows include events that must not count, such as
// a kill for a model that counts hats, so a model that listens too widely fails as well as one
// that misses its event.
TEST_F(ChallengeModelsTest, EachModelStepsOnlyOnItsCondition) {
  using enum EnemyType;
  using enum GameFlowState;
  // In the first no-jump row X is 5: ticks 5 and 6 count, the jump at 6.5 moves the target to
  // 11.5, ticks 7 and 11 are too early and 12 counts, giving 3. On the gondola X is 2: coming
  // above at 1 sets the target to 3, so ticks 3 and 4 count and 5 falls after leaving. A missing
  // kind differs by model: for kills and hats it accepts every kind, for streaks only mixed ones.
  const std::vector<ModelCase> cases = {
      {"aborted spawns", "AbortXEnemies", 5, {}, {}, {{0, Abort}, {0, Kill(Pea)}, {0, Abort}}, 2},
      {"gems in a round: exactly X, once", "CollectXGemsInARound", 5, 3, {},
       {{0, Gem}, {0, Gem}, {0, Gem}, {0, Gem}, {0, Flow(DeathStart)}, {0, Gem}, {0, Gem}, {0, Gem}}, 2},
      {"gems in a round: the death resets the count", "CollectXGemsInARound", 5, 3, {},
       {{0, Gem}, {0, Gem}, {0, Flow(DeathStart)}, {0, Gem}, {0, Gem}}, 0},
      {"gems today", "CollectXGemsToday", 5, {}, {}, {{0, Gem}, {0, Flow(DeathStart)}, {0, Gem}}, 2},
      {"rounds", "CompleteXRounds", 5, {}, {}, {{0, Death}, {0, Flow(DeathComplete)}, {0, Death}}, 2},
      {"the bison", "DeployXPowerUpYTimes", 5, "ScreenWipe", {},
       {{0, PowerUp("Armor1x")}, {0, PowerUp("ScreenWipe")}, {0, PowerUp("screenwipe")}}, 1},
      {"a power-up without a name never counts", "DeployXPowerUpYTimes", 5, {}, {}, {{0, PowerUp("")}}, 0},
      {"no jump: each tick from X on, again X after a jump", "DontJumpForXSeconds", 9, 5, {},
       {{4, Tick(4)}, {5, Tick(5)}, {6, Tick(6)}, {6.5f, Jump(true)}, {7, Tick(7)}, {11, Tick(11)}, {12, Tick(12)}},
       3},
      {"no jump: the target carries over into the next round", "DontJumpForXSeconds", 9, 5, {},
       {{20, Jump(false)}, {-1, Flow(SpawnStart)}, {2, Tick(2)}, {25, Tick(25)}}, 1},
      {"a streak of the size and kind", "GetXStreakOfEnemyTypeYTimes", 5, 3, "Hotdog",
       {{0, Streak(3, Pea)}, {0, Streak(3, Hotdog)}, {0, Streak(2, Hotdog)}, {0, Streak(3, None)}}, 1},
      {"a streak kind by number", "GetXStreakOfEnemyTypeYTimes", 5, 2, "2", {{0, Streak(2, Potato)}}, 1},
      {"without a kind only mixed streaks count", "GetXStreakOfEnemyTypeYTimes", 5, 3, {},
       {{0, Streak(3, Pea)}, {0, Streak(3, None)}}, 1},
      {"an unknown kind counts mixed streaks", "GetXStreakOfEnemyTypeYTimes", 5, 3, "Carrot", {{0, Streak(3, None)}},
       1},
      {"a streak of the size", "GetXStreakYTimes", 5, 2, {},
       {{0, Streak(2, Pea)}, {0, Streak(3, Pea)}, {0, Streak(2, None)}}, 2},
      {"a streak of one never comes", "GetXStreakYTimes", 5, 1, {}, {{0, Streak(2, Pea)}, {0, Kill(Pea)}}, 0},
      {"every jump", "JumpXTimes", 5, 0, {}, {{0, Jump(true)}, {0, Jump(false)}}, 2},
      {"air jumps only", "JumpXTimes", 5, 1, {}, {{0, Jump(true)}, {0, Jump(false)}}, 1},
      {"kills of a kind", "KillXEnemiesOfType", 5, "Potato", {}, {{0, Kill(Pea)}, {0, Kill(Potato)}}, 1},
      {"kills of any kind", "KillXEnemiesOfType", 5, {}, {}, {{0, Kill(Pea)}, {0, Kill(Hotdog)}}, 2},
      {"kills, \"None\" for any", "KillXEnemiesOfType", 5, "None", {}, {{0, Kill(Pea)}, {0, Kill(Hotdog)}}, 2},
      {"hats of a kind", "KnockXHatsOfEnemyType", 5, "Pea", {}, {{0, Hat(Pea)}, {0, Hat(Hotdog)}, {0, Kill(Pea)}}, 1},
      {"hats of any kind", "KnockXHatsOfEnemyType", 5, {}, {}, {{0, Hat(Pea)}, {0, Hat(Potato)}}, 2},
      {"shades lost", "LoseShadesXTimes", 5, {}, {}, {{0, LostShades}, {0, Shades}}, 1},
      {"average beaten", "RaiseAverageScoreXTimes", 5, {}, {}, {{0, AverageBeaten}, {0, AverageBeaten}}, 2},
      {"no stomp until X, per round", "ReachXSecondsWithNoStomps", 5, 10, {},
       {{-1, Flow(SpawnStart)}, {10, Tick(10)}, {-1, Flow(SpawnStart)}, {3, Stomp}, {10, Tick(10)},
        {-1, Flow(SpawnStart)}, {9, Tick(9)}, {10, Tick(10)}, {11, Tick(11)}},
       2},
      {"X seconds with the default trail", "ReachXSecondsWithTrail", 5, 5, {}, {{5, Tick(5)}}, 0},
      {"X seconds with another trail", "ReachXSecondsWithTrail", 5, 5, {},
       {{0, Equip("PlayerTrail", "trail_90s")}, {4, Tick(4)}, {5, Tick(5)}, {6, Tick(6)}}, 1},
      {"X seconds, once per round", "ReachXSecondsYTimes", 5, 3, {}, {{2, Tick(2)}, {3, Tick(3)}, {4, Tick(4)}}, 1},
      {"shades before X, also between rounds", "RockShadesBeforeXTime", 5, 30, {},
       {{-1, Shades}, {29.5f, Shades}, {30, Shades}}, 2},
      {"shades", "RockShadesXTimes", 5, {}, {}, {{0, Shades}, {0, LostShades}}, 1},
      {"gondola touches", "TouchGondolaXTimes", 5, {}, {}, {{0, GondolaTouch}, {0, GondolaTouch}}, 2},
      {"on a gondola: each tick from X seconds after coming above", "StayOnGondolasXSeconds", 9, 2, {},
       {{1, Zone(true)}, {2, Tick(2)}, {3, Tick(3)}, {4, Tick(4)}, {4.5f, Zone(false)}, {5, Tick(5)}}, 2},
      {"on a gondola: a death ends the stay", "StayOnGondolasXSeconds", 9, 2, {},
       {{1, Zone(true)}, {3, Flow(DeathStart)}, {4, Tick(4)}}, 0},
      {"gondola tops, once per round", "ReachGondolasInXRounds", 5, {}, {},
       {{-1, Flow(SpawnStart)}, {1, Surface(false)}, {2, Surface(true)}, {3, Surface(true)}, {-1, Flow(SpawnStart)},
        {2, Surface(true)}},
       2},
      {"no goat on the stage: shades and cape cannot be worn", "WearAnyShadesAndXCape", 5, "Damage2x", {},
       {{0, Shades}, {0, PowerUp("Damage2x")}}, 0},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows use the same storage key, so without this a row would resume the progress of the
    // one before it, and a trail equipped earlier would still be worn.
    Settings::Store().DeleteAll();
    // The tracker lives for one pass of the loop, so the previous row's model is destroyed before
    // this row's events are sent.
    auto tracker = Track(c.model, c.requirement, c.variant1, c.variant2);
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->ModelName(), c.model);
    for (const auto& [elapsed, step] : c.steps) {
      // Set before the step, since a model may read the clock while it handles the event. It is
      // separate from the seconds carried by a tick: a jump at 6.5 has only the clock to tell its
      // time.
      clock.Elapsed = elapsed;
      step();
    }
    EXPECT_EQ(tracker->Progress, c.progress);
    // Compares the store with the tracker's final value, so progress kept only in memory would
    // fail.
    EXPECT_EQ(Settings::Store().GetInt("DailyChallenges_Progress_2"), c.progress) << "stored after every step";
  }
}

TEST_F(ChallengeModelsTest, EveryModelNameBuildsItsOwnClassAndAnUnknownNameNone) {
  // The count and both ends of the list are pinned, so adding, removing or reordering models at
  // the ends means changing these lines too.
  ASSERT_EQ(DailyChallengeModels::AllModels().size(), 22u);
  EXPECT_EQ(DailyChallengeModels::AllModels().front().Name, "AbortXEnemies");
  EXPECT_EQ(DailyChallengeModels::AllModels().back().Name, "ReachGondolasInXRounds");
  for (const auto& model : DailyChallengeModels::AllModels()) {
    auto tracker = Track(std::string(model.Name), 1);
    ASSERT_NE(tracker, nullptr) << model.Name;
    // Catches a name that is wired to another model's class, which a check for null alone would
    // let through.
    EXPECT_EQ(tracker->ModelName(), model.Name);
  }
  testing::LogCapture log;
  // Names are matched with their case, so the lower-case spelling finds no model; it gives null
  // and a log entry instead of a fallback.
  EXPECT_EQ(Track("killxenemiesoftype", 1), nullptr);
  EXPECT_TRUE(log.Contains("Failed to load challenge model killxenemiesoftype"));
}

TEST_F(ChallengeModelsTest, TheCompletingStepAnnouncesCompletionFirstThenStopsCounting) {
  // Records both kinds of event in one list, which makes their order relative to each other
  // testable.
  testing::EventTrace trace;
  trace.Record<DailyChallengeCompletedEvent>([](const auto& e) { return "completed " + e.Challenge->Definition.Id; });
  trace.Record<DailyChallengeProgressEvent>(
      [](const auto& e) { return "progress " + std::to_string(e.Challenge->Progress); });
  auto tracker = Track("KillXEnemiesOfType", 2);
  // The first call builds the step and the second pair of parentheses runs it at once.
  Kill(EnemyType::Pea)();
  Kill(EnemyType::Pea)();
  Kill(EnemyType::Pea)();
  // The second kill reaches the requirement of 2, and the completion is announced before the
  // progress that caused it. The third kill leaves no line.
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"progress 1", "completed c", "progress 2"}));
  EXPECT_EQ(tracker->Progress, 2);
  EXPECT_TRUE(tracker->IsCompleted());
  EXPECT_FALSE(tracker->IsTracking());
  // Completion is reported to analytics once, even though a further kill followed.
  ASSERT_EQ(sink.Events.size(), 1u);
  EXPECT_EQ(sink.Events[0].Name, "Game_ChallengeCompleted");
  EXPECT_EQ(sink.Events[0].Properties["challenge_id"], "c");
  tracker->StartTrackingPublic();
  EXPECT_FALSE(tracker->IsTracking()) << "complete: never started again";
}

TEST_F(ChallengeModelsTest, AStoredProgressResumesAndACompleteOneNeverTracks) {
  // Stored before the tracker is made, as if left by an earlier session: 1 of 2 goes on counting,
  // while 2 of 2 is not tracked at all.
  Settings::Store().SetInt("DailyChallenges_Progress_2", 1);
  auto resumed = Track("CompleteXRounds", 2);
  EXPECT_EQ(resumed->Progress, 1);
  EXPECT_TRUE(resumed->IsTracking());
  Settings::Store().SetInt("DailyChallenges_Progress_2", 2);
  testing::LogCapture log;
  auto done = Track("CompleteXRounds", 2);
  EXPECT_FALSE(done->IsTracking());
  EXPECT_TRUE(log.Contains("Challenge CompleteXRounds: already completed. Will not track"));
}

TEST_F(ChallengeModelsTest, ACorruptStoredProgressStartsFromNothing) {
  // A text, a fraction and a negative number are each refused. The fraction is not rounded and the
  // negative value is not kept; progress becomes 0 and the challenge can still be played.
  for (const SettingValue& corrupt : {SettingValue(std::string("seven")), SettingValue(2.5f), SettingValue(-4)}) {
    Settings::Store().Put("DailyChallenges_Progress_2", corrupt);
    // A new capture for each value, so every bad value has to cause its own warning.
    testing::LogCapture log;
    auto tracker = Track("CompleteXRounds", 3);
    EXPECT_EQ(tracker->Progress, 0);
    EXPECT_TRUE(tracker->IsTracking());
    EXPECT_TRUE(log.Contains("DailyChallenges_Progress_2")) << "the warning names the key";
  }
}

TEST_F(ChallengeModelsTest, AUniqueCosmeticCountsOncePerEquippedItem) {
  auto tracker = Track("CompleteXRounds", 5, std::nullopt, std::nullopt, "PlayerSkin");
  Death();
  Death();
  EXPECT_EQ(tracker->Progress, 1) << "the default skin counted once";
  // A different item makes the next death count again, but only the first one: two deaths with
  // each of two skins give 2, not 4.
  Equip("PlayerSkin", "playerskin_doge")();
  Death();
  Death();
  EXPECT_EQ(tracker->Progress, 2);
  // The items already counted are stored beside the progress under a key of their own. Each id
  // sits between two bars, so neighbouring ids are parted by a double bar.
  EXPECT_EQ(Settings::Store().GetString("DailyChallenges_Progress_2_Cosmetics"),
            "|" + Cosmetics::GetDefaultCosmeticItemId(CosmeticType::PlayerSkin) + "||playerskin_doge|");
}

// Checks the static helpers that read a variant, which may hold a number, a text or nothing. They
// need no tracker, so this test runs without the fixture.
TEST(ChallengeModelVariants, ReadAsNumbersTextsAndCreepTypes) {
  using Model = AbstractChallengeModel;
  EXPECT_EQ(Model::VariantAsInt(json(12)), 12);
  EXPECT_EQ(Model::VariantAsInt(json("12")), 12);
  // The whole text has to be a number: "12s" gives 0, not 12, and 2.5 gives 0, not 2.
  EXPECT_EQ(Model::VariantAsInt(json("12s")), 0);
  EXPECT_EQ(Model::VariantAsInt(json(2.5)), 0);
  EXPECT_EQ(Model::VariantAsInt(std::nullopt), 0);
  EXPECT_EQ(Model::VariantAsString(json(3)), "3");
  // A missing variant stays missing and does not turn into an empty text, so callers can tell the
  // two apart.
  EXPECT_EQ(Model::VariantAsString(std::nullopt), std::nullopt);
  EXPECT_EQ(Model::ParseEnemyType(json("Hotdog")), 1);
  EXPECT_EQ(Model::ParseEnemyType(json(2)), 2);
  // -1 stands for no particular kind. "None", a name in the wrong case and a missing variant all
  // end there, so a misspelt kind is not reported by the result.
  EXPECT_EQ(Model::ParseEnemyType(json("None")), -1);
  EXPECT_EQ(Model::ParseEnemyType(json("hotdog")), -1);
  EXPECT_EQ(Model::ParseEnemyType(std::nullopt), -1);
}

}  // namespace
}  // namespace hopscape
