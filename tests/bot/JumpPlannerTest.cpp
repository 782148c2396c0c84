#include "bot/JumpPlanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bot/BotForecast.h"
#include "bot/BotStage.h"
#include "content/StageLayout.h"

namespace hopscape {
namespace {

// A stage like the real one: floor, walls, a one-way lander on the left, a ramp up to the right wall.
content::StageLayout TestLayout() {
  content::StageLayout layout;
  layout.Blocks = {
      {"Ground", {0, -1.5f}, {44, 3}},
      {"LeftWall", {-20.5f, 8}, {1, 22}},
      {"RightWall", {20.5f, 8}, {1, 22}},
      {"Lander", {-12, 6.2f}, {2.8f, 0.3f}, true},
      {"Ramp", {17.5f, 0.685f}, {3.93f, 1.37f}, false, 1},
  };
  return layout;
}

Bounds2D Box(Vector2 size, Vector2 offset) { return Bounds2D::FromCenterSize(offset, size); }

SeenCreep Pea(float x, float vx, float y = 0.45f) {
  return {.Position = {x, y}, .Velocity = {vx, 0}, .BodySize = {0.9f, 0.9f},
          .Vulnerable = Box({0.9f, 0.45f}, {0, 0.2f}), .Attack = Box({0.7f, 0.6f}, {0, -0.1f})};
}
SeenCreep Hotdog(float x, float vx, float y = 4.3f) {
  return {.Position = {x, y}, .Velocity = {vx, 0}, .BodySize = {1.3f, 0.6f},
          .Vulnerable = Box({1.2f, 0.3f}, {0, 0.15f}), .Attack = Box({1.1f, 0.45f}, {0, -0.05f}), .Flyer = true};
}
SeenCreep Potato(float x, float vx) {
  return {.Position = {x, 0.7f}, .Velocity = {vx, 0}, .BodySize = {1.4f, 1.4f},
          .Vulnerable = Box({1.4f, 0.6f}, {0, 0.4f}), .Attack = Box({1.2f, 1.0f}, {0, -0.15f}), .DiesOnStomp = false};
}

/// An opening portal: where its creep will stand, harmless until the creep is out.
SeenCreep Portal(float x, float y, float harmlessFor) {
  return {.Position = {x, y}, .BodySize = {1.2f, 1.2f}, .Attack = Box({1.2f, 1.2f}, {}), .Flyer = true, .Stompable = false,
          .HarmlessFor = harmlessFor};
}
SeenPickup Gem(float x, float y) { return {.Box = Box({0.6f, 0.6f}, {x, y})}; }
SeenPickup Prize(float x, float y) { return {.Box = Box({1.65f, 1.65f}, {x, y}), .Prize = true}; }

GoatMotion OnTheFloor() { return {.Y = 0.5f, .Vy = 0, .Grounded = true, .JumpsLeft = 2, .Airborne = 0}; }
GoatMotion Falling(float y, float vy, int jumpsLeft) {
  return {.Y = y, .Vy = vy, .Grounded = false, .JumpsLeft = jumpsLeft, .Airborne = 0.3f};
}

class JumpPlannerTest : public ::testing::Test {
 protected:
  JumpPlannerTest() : stage(TestLayout()), planner(stage, goat, JumpFeel::From(content::GoatTuning{})) {}

  // The goat at x = 0 running right.
  JumpChoice Choose(const GoatMotion& motion, const std::vector<SeenCreep>& creeps, const std::vector<SeenPickup>& pickups = {}) {
    forecast.Build(stage, goat, {0, motion.Y}, 1, creeps, pickups);
    return planner.Choose(motion, forecast);
  }
  float Evaluate(const GoatMotion& motion, const std::vector<SeenCreep>& creeps, JumpPlan plan,
                 const std::vector<SeenPickup>& pickups = {}) {
    forecast.Build(stage, goat, {0, motion.Y}, 1, creeps, pickups);
    return planner.Evaluate(motion, forecast, plan);
  }

  static constexpr float HIT = -5000;  // values below this mean the goat is hit
  BotStage stage;
  GoatShape goat;
  JumpPlanner planner;
  BotForecast forecast;
};

TEST(BotStageTest, FloorsUnderABox) {
  const BotStage stage(TestLayout());
  struct Case {
    const char* what;
    float left, right, below, top;
  } cases[] = {
      {"the floor", -1, 1, 0.5f, 0},
      {"a one-way lander seen from above", -12.4f, -11.6f, 7, 6.35f},
      {"the floor under a lander the box is below", -12.4f, -11.6f, 6, 0},
      {"a box half over the lander's edge", -13.9f, -13.1f, 7, 6.35f},
      {"the ramp at the box's higher corner", 17, 18, 5, (18 - 15.535f) / 3.93f * 1.37f},
  };
  for (const Case& c : cases) EXPECT_NEAR(stage.SupportTop(c.left, c.right, c.below), c.top, 1e-3f) << c.what;
  EXPECT_FLOAT_EQ(stage.LeftWall(), -20);
  EXPECT_FLOAT_EQ(stage.RightWall(), 20);
}

TEST(BotStageTest, AnswersKeptAlongAWalkAreTheAnswersFoundAfresh) {
  // Boxes of several widths walked both ways across the whole stage, on the floor and at the
  // landers' height, in steps that sometimes land exactly on an edge: the kept answers must be
  // the fresh ones at every step (floors, lander edges, the ramp).
  const BotStage stage(TestLayout());
  for (const float width : {0.9f, 1.4f, 3.0f})
    for (const float below : {0.15f, 6.5f})
      for (const float direction : {1.0f, -1.0f}) {
        BotStage::Support kept;
        BotStage::Span span;
        float keptTops[4] = {};
        int keptCount = 0;
        for (int i = 0; i <= 800; ++i) {
          const float centre = direction * (-20 + 0.05f * static_cast<float>(i));
          const float left = centre - 0.5f * width, right = centre + 0.5f * width;
          ASSERT_EQ(stage.SupportTop(left, right, below, kept), stage.SupportTop(left, right, below)) << centre;
          float tops[4];
          const int count = stage.TopsUnder(left, right, tops, 4);
          if (!span.Holds(left, right)) keptCount = stage.TopsUnder(left, right, keptTops, 4, &span);
          ASSERT_EQ(keptCount, count) << centre;
          for (int t = 0; t < count; ++t) ASSERT_EQ(keptTops[t], tops[t]) << centre;
        }
      }
}

TEST(BotForecastTest, TheGoatTurnsAtTheWall) {
  const BotStage stage(TestLayout());
  BotForecast forecast;
  forecast.Build(stage, GoatShape{}, {19, 1.9f}, 1, {});
  float furthest = 0;
  for (int i = 0; i < BotForecast::STEPS; ++i) furthest = std::max(furthest, forecast.GoatX(i));
  EXPECT_FLOAT_EQ(furthest, 20 - 0.45f);
  EXPECT_LT(forecast.GoatX(BotForecast::STEPS - 1), 19);
}

TEST(BotForecastTest, ACrowdKeepsTheNearestCreeps) {
  const BotStage stage(TestLayout());
  GoatShape still;
  still.Speed = 0;
  std::vector<SeenCreep> crowd;
  for (int i = 0; i < BotForecast::MAX_NEAR + 3; ++i) crowd.push_back(Pea(1.2f - 0.1f * static_cast<float>(i), 0));
  BotForecast forecast;
  forecast.Build(stage, still, {0, 0.5f}, 1, crowd);
  ASSERT_EQ(forecast.NearEnd(0) - forecast.NearBegin(0), BotForecast::MAX_NEAR);
  for (const auto* c = forecast.NearBegin(0); c != forecast.NearEnd(0); ++c) EXPECT_GE(c->Creep, 3) << "a farther creep was kept";
}

TEST_F(JumpPlannerTest, NothingAroundNoPress) {
  const JumpChoice choice = Choose(OnTheFloor(), {});
  EXPECT_FALSE(choice.Press);
  EXPECT_FLOAT_EQ(choice.Value, 0);
}

TEST_F(JumpPlannerTest, AFarCreepIsWaitedFor) {
  const std::vector<SeenCreep> creeps{Pea(7, -3)};
  EXPECT_LT(Evaluate(OnTheFloor(), creeps, {}), HIT);
  const JumpChoice choice = Choose(OnTheFloor(), creeps);
  EXPECT_FALSE(choice.Press) << "a jump now would come down before the creep arrives";
  EXPECT_GT(choice.Value, HIT) << "a later jump clears it";
}

// Situations where only pressing now (and how) saves the goat.
TEST_F(JumpPlannerTest, PressesNowWhenItMust) {
  struct Case {
    const char* what;
    GoatMotion goat;
    std::vector<SeenCreep> creeps;
    int maxHold;              // frames: the longest press that still works
    JumpPlan fails;  // a press that does not save it
  } cases[] = {
      {"a pea about to reach the goat", OnTheFloor(), {Pea(1.2f, -3)}, 24, {}},
      {"a pea ahead and a flyer over it: a full jump would hit the flyer", OnTheFloor(),
       {Pea(1.2f, -3), Hotdog(5.5f, -4)}, 23, {.FirstPress = 0, .FirstHold = 24}},
      {"falling into a potato's side: the air jump", Falling(1.3f, -10, 1), {Potato(1.3f, 0)}, 24, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(Evaluate(c.goat, c.creeps, {}), HIT) << "running on is safe";
    EXPECT_LT(Evaluate(c.goat, c.creeps, c.fails), HIT);
    const JumpChoice choice = Choose(c.goat, c.creeps);
    EXPECT_TRUE(choice.Press);
    EXPECT_LE(choice.HoldFrames, c.maxHold);
    EXPECT_GT(choice.Value, HIT);
    EXPECT_GT(Evaluate(c.goat, c.creeps, {.FirstPress = 0, .FirstHold = choice.HoldFrames}), HIT);
  }
}

TEST_F(JumpPlannerTest, NoJumpLeftNoChoice) {
  const JumpChoice choice = Choose(Falling(1.3f, -10, 0), {Potato(1.3f, 0)});
  EXPECT_FALSE(choice.Press);
  EXPECT_LT(choice.Value, HIT);
}

TEST_F(JumpPlannerTest, LandsOnAHeadWhenItCan) {
  // A pea right below a falling goat: the plan that runs on stomps it and scores for it.
  const std::vector<SeenCreep> creeps{Pea(0.6f, -3)};
  const float value = Evaluate(Falling(1.8f, -4, 1), creeps, {});
  EXPECT_GT(value, 0);
}

TEST_F(JumpPlannerTest, AnOpeningPortalIsRunThroughBeforeItsCreepIsOut) {
  // The goat meets the portal in a quarter of a second: a creep still fading in there is no wall.
  EXPECT_GT(Evaluate(OnTheFloor(), {Portal(3, 0.9f, 2)}, {}), HIT);
  EXPECT_LT(Evaluate(OnTheFloor(), {Portal(3, 0.9f, 0)}, {}), HIT) << "a creep out there is";
  EXPECT_LT(Evaluate(OnTheFloor(), {Portal(3, 0.9f, 0.2f)}, {}), HIT) << "and so is one that comes out as the goat gets there";
}

TEST_F(JumpPlannerTest, PickupsAreTakenWhenNothingBetterIsLost) {
  const struct {
    const char* what;
    GoatMotion goat;
    std::vector<SeenCreep> creeps;
    std::vector<SeenPickup> pickups;
    bool taken;         // the chosen plan takes every pickup
    float withoutThem;  // and is worth at least this without them
  } cases[] = {
      {"a gem a hop above the way", OnTheFloor(), {}, {Gem(3, 2.4f)}, true, -2},
      {"the box ahead, low", OnTheFloor(), {}, {Prize(5, 2.4f)}, true, -2},
      {"a gem on the way is not worth the goat's life", OnTheFloor(), {Pea(1.2f, -3)}, {Gem(1.4f, 0.6f)}, false, HIT},
      {"a gem only the air jump reaches is not worth the stomp below", Falling(1.8f, -4, 1), {Pea(0.6f, -3)},
       {Gem(1.8f, 3.9f)}, false, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const JumpChoice choice = Choose(c.goat, c.creeps, c.pickups);
    const float without = Evaluate(c.goat, c.creeps, choice.Best);
    EXPECT_GT(without, c.withoutThem);
    if (c.taken) EXPECT_GT(choice.BestValue, without);
    else EXPECT_EQ(choice.BestValue, without);
  }
}

TEST_F(JumpPlannerTest, TheChosenPlanIsWorthWhatItsOwnRunGives) {
  // The search shares frames between its plans and cuts short those that land back on the plain
  // run; the autopilot follows the plan it reports, so that plan run alone must score the same.
  const struct {
    const char* what;
    GoatMotion goat;
    std::vector<SeenCreep> creeps;
    std::vector<SeenPickup> pickups;
  } cases[] = {
      {"a pea about to reach the goat", OnTheFloor(), {Pea(1.2f, -3)}},
      {"a far pea", OnTheFloor(), {Pea(7, -3)}},
      {"a pea and a flyer", OnTheFloor(), {Pea(1.2f, -3), Hotdog(5.5f, -4)}},
      {"peas either way and a potato", OnTheFloor(), {Pea(3, -3), Pea(9, 3), Potato(14, -2)}},
      {"falling towards a potato", Falling(1.3f, -10, 1), {Potato(1.3f, 0)}},
      {"falling onto a pea, a potato further on", Falling(1.8f, -4, 1), {Pea(0.6f, -3), Potato(12, -2)}},
      {"under a low flyer", OnTheFloor(), {Hotdog(3, 0, 1.33f)}},
      {"gems up and ahead, a pea between", OnTheFloor(), {Pea(4, -3)}, {Gem(2, 2.4f), Gem(8, 0.6f), Gem(6, 3.5f)}},
      {"the box behind a potato", OnTheFloor(), {Potato(6, -2)}, {Prize(9, 2.4f)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const JumpChoice choice = Choose(c.goat, c.creeps, c.pickups);
    EXPECT_EQ(choice.Press, choice.Best.FirstPress == 0);
    EXPECT_EQ(Evaluate(c.goat, c.creeps, choice.Best, c.pickups), choice.BestValue);
  }
}

TEST_F(JumpPlannerTest, DroppingHopelessLinesNeverChangesTheChoice) {
  // The search leaves a line as soon as it cannot beat the best plan so far even with every
  // stomp still possible: the choice must be the one the whole search makes. Crowds at random,
  // with hats, potatoes and flyers, the goat on the floor or in the air.
  std::mt19937 random(2026);
  const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  std::mt19937 scatter(7);
  const auto uniformPickup = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(scatter); };
  JumpPlanner exhaustive(stage, goat, JumpFeel::From(content::GoatTuning{}));
  exhaustive.DropHopelessLines(false);
  int pressed = 0, stomping = 0;
  for (int situation = 0; situation < 300; ++situation) {
    std::vector<SeenCreep> creeps;
    const int count = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i) {
      const float x = uniform(-4, 14), vx = uniform(-4, 4);
      switch (random() % 4) {
        case 0: creeps.push_back(Hotdog(x, vx, uniform(1.2f, 5))); break;
        case 1: creeps.push_back(Potato(x, vx)); break;
        default: creeps.push_back(Pea(x, vx)); break;
      }
      if (random() % 4 == 0) creeps.back().DiesOnStomp = false;  // a hat
    }
    const GoatMotion motion = random() % 3 == 0 ? Falling(uniform(1, 5), uniform(-12, 12), static_cast<int>(random() % 3))
                                                : OnTheFloor();
    // Gems and the box along the way, from a source of their own (the crowds stay as they were).
    std::vector<SeenPickup> pickups;
    for (int i = static_cast<int>(scatter() % 4); i > 0; --i) pickups.push_back(Gem(uniformPickup(-2, 12), uniformPickup(0.5f, 5)));
    if (scatter() % 4 == 0) pickups.push_back(Prize(uniformPickup(-2, 12), 2.4f));
    SCOPED_TRACE("situation " + std::to_string(situation));
    forecast.Build(stage, goat, {0, motion.Y}, 1, creeps, pickups);
    const JumpChoice fast = planner.Choose(motion, forecast);
    const JumpChoice full = exhaustive.Choose(motion, forecast);
    EXPECT_EQ(fast.Press, full.Press);
    EXPECT_EQ(fast.HoldFrames, full.HoldFrames);
    EXPECT_EQ(fast.Value, full.Value);
    EXPECT_EQ(fast.BestValue, full.BestValue);
    EXPECT_EQ(fast.Best.FirstPress, full.Best.FirstPress);
    EXPECT_EQ(fast.Best.FirstHold, full.Best.FirstHold);
    EXPECT_EQ(fast.Best.SecondPress, full.Best.SecondPress);
    EXPECT_EQ(fast.Best.SecondHold, full.Best.SecondHold);
    pressed += full.Press;
    stomping += full.BestValue > 0;
  }
  // The situations must have asked for both kinds of answer.
  EXPECT_GT(pressed, 20);
  EXPECT_GT(stomping, 30);
}

TEST(JumpPlanTest, SeenAFrameLaterEveryPressComesAFrameSooner) {
  const JumpPlan plan{.FirstPress = 7, .FirstHold = 8, .SecondPress = 22, .SecondHold = 2};
  const JumpPlan later = plan.Later();
  EXPECT_EQ(later.FirstPress, 6);
  EXPECT_EQ(later.SecondPress, 21);
  EXPECT_EQ(later.FirstHold, 8);
  EXPECT_EQ((JumpPlan{.FirstPress = 4, .FirstHold = 2}.Later().SecondPress), -1) << "no second press stays none";
}

}  // namespace
}  // namespace hopscape
