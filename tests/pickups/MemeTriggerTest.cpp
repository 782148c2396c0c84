// The meme on the real stage: the slow motion before the flight, the flight's four parts, the
// creep that greets the goat, and control coming back.

#include <gtest/gtest.h>

#include "pickups/MemeController.h"
#include "pickups/MemeTrigger.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "round/HUDView.h"
#include "round/Player.h"
#include "round/TimeTracker.h"
#include "round/TrackingCamera.h"
#include "spawning/EnemySpawnLocation.h"
#include "spawning/SpawnScript.h"
#include "support/LogCapture.h"
#include "support/MainStage.h"

namespace hopscape::testing {
namespace {

// Each test begins with the stage loaded and a round under way. This is done in SetUp rather than
// a constructor because the ASSERT macros return from the function on failure.
class MemeTriggerTest : public MainStageTest {
 protected:
  void SetUp() override {
    LoadStage();
    ASSERT_TRUE(PlayRound());
    trigger = Find<MemeTrigger>();
    ASSERT_NE(trigger, nullptr);
  }

  /// Frames of the headless step for `seconds` of real time.
  void StepFor(double seconds) { world.Frames(static_cast<int>(seconds * 60 + 0.5)); }
  /// Steps until the flight has begun; the real seconds that took.
  double StepUntilFlight() {
    // Measured on the real clock, because the slow motion scales game time and would make the wait
    // look far shorter.
    const double start = Clock::Main().RealTime();
    // The controller may not exist yet, so it is looked up afresh at each step and checked for
    // null.
    EXPECT_TRUE(StepUntil([] { return Find<MemeController>() != nullptr && Find<MemeController>()->Rotating(); }, 12));
    return Clock::Main().RealTime() - start;
  }
  bool StepUntilControlBack() {
    // The trigger drops this flag when the meme is over, which covers a round that ended before
    // the flight as well as a full flight.
    return StepUntil([this] { return !trigger->MemeTriggered; }, 40);
  }
  static float RoundTime() { return TimeTracker::Instance()->CurrentRoundTimeElapsed(); }
  static bool SkipSpawns() { return SpawnScript::Instance()->SkipSpawns; }
  static int MemeScenes() {
    int count = 0;
    // Each match adds one, so a scene loaded twice would give 2.
    for (const Scene* scene : World::Current().Scenes().AllScenes()) count += scene->Name() == MemeTrigger::MEME_SCENE;
    return count;
  }

  MemeTrigger* trigger = nullptr;
};

TEST_F(MemeTriggerTest, TheRoundTimerBarelyMovesUntilTheFlightBegins) {
  GameObject& buttons = GameObject::Create("Buttons");
  trigger->MainUI = &buttons;
  const float before = RoundTime();
  trigger->StartMeme();
  // Stops 0.05 s before the hand-over, so that all the checks below read the state of the slow
  // motion.
  StepFor(MemeTrigger::HANDOVER_SECONDS - 0.05);
  EXPECT_NEAR(Clock::Main().TimeScale(), MemeTrigger::SLOW_MOTION_SCALE, 1e-6);
  // At a tenth of full speed, 8.95 s of real time move the round on by only about 0.9 s.
  EXPECT_NEAR(RoundTime() - before, 0.1 * (MemeTrigger::HANDOVER_SECONDS - 0.05), 0.05)
      << "nine seconds of slow motion are under a second of the round";
  EXPECT_FALSE(SkipSpawns()) << "the stage is cleared at the hand-over, not before";
  EXPECT_FALSE(Input::Current().DetectionEnabled());
  EXPECT_FALSE(HUDView::Instance()->IsShown());
  EXPECT_FALSE(buttons.ActiveSelf());
  EXPECT_TRUE(Screen::NeverSleep());

  const double waited = StepUntilFlight();
  // What is left to wait is the 0.05 s held back above plus the time the flight needs to begin.
  EXPECT_NEAR(waited, 0.05 + MemeTrigger::BEGIN_SECONDS, 0.05);
  EXPECT_NEAR(Clock::Main().TimeScale(), 1.0, 1e-6) << "the flight runs at full speed";
  EXPECT_TRUE(SkipSpawns());
  EXPECT_EQ(EventNames().back(), "Game_MemeTriggered");
  ASSERT_TRUE(StepUntilControlBack());
  EXPECT_TRUE(buttons.ActiveSelf());
}

TEST_F(MemeTriggerTest, TheFinalCreepComesOutMidFlightAndThenControlComesBack) {
  trigger->StartMeme();
  StepUntilFlight();
  EnemySpawnLocation* greeter = trigger->LastEnemySpawn.Get();
  ASSERT_NE(greeter, nullptr);
  // The location may have spawned before, so later counts are compared with this one and not with
  // zero.
  const int spawned = greeter->SpawnCount();

  // Steps through parts one to three in halves. The view is read at the middle of each part, and
  // the loop ends where part four begins, which the spawn time below is counted from.
  for (int part = 1; part <= 3; ++part) {
    StepFor(MemeController::PART_SECONDS / 2);
    EXPECT_NEAR(TrackingCamera::Instance()->Camera->OrthographicSize(), Find<MemeController>()->ZoomOutSize, 1e-4)
        << "the view is back to its size between the zooms of part " << part;
    StepFor(MemeController::PART_SECONDS / 2);
  }
  StepFor(MemeTrigger::FINAL_SPAWN_SECONDS - 0.1);
  EXPECT_EQ(greeter->SpawnCount(), spawned) << "not before 7.5 s into part four";
  EXPECT_TRUE(SkipSpawns());
  // Goes from 0.1 s before the spawn to 0.1 s after it, so the creep must come out inside this
  // short window.
  StepFor(0.2);
  EXPECT_EQ(greeter->SpawnCount(), spawned + 1);
  EXPECT_TRUE(Find<MemeController>()->Rotating()) << "the goat is still in flight";

  ASSERT_TRUE(StepUntilControlBack());
  EXPECT_FALSE(SkipSpawns());
  EXPECT_TRUE(Input::Current().DetectionEnabled());
  EXPECT_TRUE(HUDView::Instance()->IsShown());
  EXPECT_FALSE(Screen::NeverSleep());
  const Character* goat = LevelManager::Instance()->FirstPlayer();
  EXPECT_TRUE(goat->FindAbility<Player>()->Enabled());
  EXPECT_TRUE(goat->Controller()->Enabled());
  EXPECT_NEAR(goat->GetTransform().Position().x, MemeController::LANDING_POINT.x, 0.5f);
  EXPECT_EQ(goat->GetTransform().LocalScale().x, 1.0f);
  StepFor(0.5);
  EXPECT_LT(TrackingCamera::Instance()->GetTransform().Position().y, 18) << "the view is back on the stage with the goat";
  // Two seconds after control came back, the goat has had time to fall from the landing point;
  // being lower than that point shows that gravity has hold of it again.
  StepFor(1.5);
  EXPECT_TRUE(Playing()) << "the goat lands on the stage and plays on";
  EXPECT_LT(goat->GetTransform().Position().y, MemeController::LANDING_POINT.y);
}

TEST_F(MemeTriggerTest, ASecondTouchIsIgnoredAndTheSceneIsLoadedOnlyOnce) {
  LogCapture log;
  trigger->StartMeme();
  StepFor(1);
  // One second into the slow motion the first meme is still running, so this call must change
  // nothing. The one after control is back counts as a new meme.
  trigger->StartMeme();
  StepUntilFlight();
  ASSERT_TRUE(StepUntilControlBack());
  trigger->StartMeme();
  StepUntilFlight();
  ASSERT_TRUE(StepUntilControlBack());

  int triggered = 0;
  for (const std::string& name : EventNames()) triggered += name == "Game_MemeTriggered";
  EXPECT_EQ(triggered, 2) << "one event per meme, none for the touch during one";
  // The scene stays loaded after the first meme and the second uses it again, so there is one
  // scene and one loading message for two flights.
  EXPECT_EQ(MemeScenes(), 1);
  int loads = 0;
  for (const LogEntry& e : log.Entries()) loads += e.Message == "Meme Scene finished loading.";
  EXPECT_EQ(loads, 1);
}

TEST_F(MemeTriggerTest, ARoundThatEndsInTheSlowMotionGetsNoFlight) {
  trigger->StartMeme();
  StepFor(1);
  // The goat dies while time is slowed and input is off. The trigger still has to see its wait
  // through and undo both, or the screens after the round could not be used.
  Die();
  ASSERT_TRUE(StepUntil([this] { return !trigger->MemeTriggered; }, 12));
  // The meme's scene has been loaded by now, so the controller can be found even though it never
  // started to turn.
  EXPECT_FALSE(Find<MemeController>()->Rotating());
  EXPECT_NEAR(Clock::Main().TimeScale(), 1.0, 1e-6);
  EXPECT_TRUE(Input::Current().DetectionEnabled());
  EXPECT_FALSE(SkipSpawns());
  EXPECT_FALSE(HUDView::Instance()->IsShown()) << "the round-end screens keep the HUD away";
  EXPECT_TRUE(LeaveRoundEnd()) << "and the next round can start";
}

}  // namespace
}  // namespace hopscape::testing
