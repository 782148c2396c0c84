/*
 * Drives rigid bodies through small simulated scenes and checks where they end up, how fast they
 * move and whether they fall asleep. Each test gets a new fixture with a wide floor, puts crates
 * and supports into it, lets time pass and then reads the result back from the body or its
 * collider. Time advances either by world frames or by single physics steps, and the tests that
 * calculate with an exact number of steps use the latter. Table-driven tests destroy each case's
 * bodies at its end, because the cases share one world and the next crate starts in the same area.
 */
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/SlopeCollider2D.h"
#include "support/PhysicsStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBox;

// A floor whose top is y = 0.
class Rigidbody2DTest : public testing::WorldTest {
 protected:
  // Centre -1 and height 2 put the top at 0, and width 40 spans x from -20 to 20, so heights in
  // the tests are heights above the floor.
  void SetUp() override { ground = &AddBox("ground", {0, -1}, {40, 2}); }

  // The position is the centre, so a default crate placed at height h has its bottom at h - 0.25.
  // The collider gets its friction and bounciness before the body is added. The reference returned
  // belongs to the game object and dies with it.
  Rigidbody2D& Crate(Vector2 at, Vector2 size = {0.5f, 0.5f}, Rigidbody2DDef body = {}, float friction = 0.4f,
                     float bounciness = 0, int layer = Layers::DEFAULT) {
    auto& box = AddBox("crate", at, size, layer);
    box.SetFriction(friction);
    box.SetBounciness(bounciness);
    return box.GetGameObject().AddComponent<Rigidbody2D>(body);
  }
  // Read from the collider's bounds, so it holds for a crate of any size without knowing its
  // height.
  static float Bottom(const Rigidbody2D& body) { return body.GetComponent<BoxCollider2D>()->Bounds().Min.y; }
  // Counts 60 frames to the second: 1.5 s is 90 frames. Rounding keeps a product just under a
  // whole number from losing a frame.
  void Seconds(double s) { world.Frames(static_cast<int>(std::lround(s * 60))); }

  // Initialised after the base class is constructed, so it binds to whatever physics is current by
  // then.
  Physics2D& physics = Physics2D::Current();
  BoxCollider2D* ground = nullptr;
};

TEST_F(Rigidbody2DTest, FallingBodiesComeToRestOnTheFloorAndStayStill) {
  struct Case {
    const char* label;
    Vector2 size;
    float mass;
    float height;
    float bounciness;
  };
  const Case cases[] = {
      {"small crate", {0.5f, 0.5f}, 1, 2, 0},
      {"wide heavy crate", {2, 1}, 50, 5, 0},
      {"tall light crate", {0.3f, 1.5f}, 0.1f, 1, 0},
      {"bouncy ball", {0.4f, 0.4f}, 1, 4, 0.6f},
  };
  for (const Case& c : cases) {
    auto& body = Crate({3, c.height}, c.size, {.Mass = c.mass}, 0.4f, c.bounciness);
    Seconds(6);
    EXPECT_FALSE(body.IsAwake()) << c.label;
    EXPECT_NEAR(Bottom(body), 0, 0.02f) << c.label;
    // The check above allows 0.02 either way. This one narrows the upper side: a body may sink in
    // a little but must not float.
    EXPECT_LE(Bottom(body), 0.001f) << c.label << ": resting on it, not hovering";
    EXPECT_EQ(body.Velocity(), (Vector2{0, 0})) << c.label;
    EXPECT_NEAR(body.Position().x, 3, 1e-4f) << c.label << ": no drift sideways";
    // Compared exactly below: once asleep, a body must not be moved at all, not even by rounding.
    const Vector3 rest = body.GetTransform().Position();
    Seconds(2);
    EXPECT_EQ(body.GetTransform().Position(), rest) << c.label << ": not a hair of jitter";
    Object::DestroyImmediate(&body.GetGameObject());
  }
}

TEST_F(Rigidbody2DTest, ABouncyBodyComesBackUpAfterItsFirstImpact) {
  auto& ball = Crate({0, 3}, {0.4f, 0.4f}, {}, 0.4f, 0.6f);
  float fastestDown = 0;
  bool bounced = false;
  // Stops at the first frame with upward speed, before gravity has taken much of it. The limit of
  // 120 frames ends the loop if the ball never bounces.
  for (int frame = 0; frame < 120 && !bounced; ++frame) {
    world.Step();
    // Downward speeds are negative, so the minimum is the fastest fall.
    fastestDown = std::min(fastestDown, ball.Velocity().y);
    bounced = ball.Velocity().y > 0;
  }
  ASSERT_TRUE(bounced);
  // The minus sign turns the fall into a rise: an impact at -7 should leave at about 4.2. The wide
  // tolerance covers the speed gravity adds or takes within a frame.
  EXPECT_NEAR(ball.Velocity().y, -0.6f * fastestDown, 0.6f) << "leaves at about 0.6 of the impact speed";
}

TEST_F(Rigidbody2DTest, AnImpulseActsAtOnceAndAForceOverOneStep) {
  struct Case {
    const char* label;
    BodyType type;
    bool simulated;
    ForceMode mode;
    Vector2 now;        // velocity right after AddForce
    Vector2 afterStep;  // and after one step
  };
  const Case cases[] = {
      {"impulse", BodyType::Dynamic, true, ForceMode::Impulse, {5, 0}, {5, 0}},
      {"force", BodyType::Dynamic, true, ForceMode::Force, {0, 0}, {0.1f, 0}},
      {"kinematic ignores it", BodyType::Kinematic, true, ForceMode::Impulse, {0, 0}, {0, 0}},
      {"simulation off ignores it", BodyType::Dynamic, false, ForceMode::Impulse, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    // With mass 2, an impulse of 10 gives 10 / 2 = 5 at once. A force of 10 accelerates at 5,
    // which over a step of 0.02 s gives the 0.1 in the table. Gravity is off so that nothing else
    // changes the velocity.
    auto& body = Crate({0, 10}, {0.5f, 0.5f}, {.Type = c.type, .Simulated = c.simulated, .Mass = 2, .GravityScale = 0});
    body.AddForce({10, 0}, c.mode);
    EXPECT_EQ(body.Velocity(), c.now) << c.label;
    physics.Step();
    EXPECT_NEAR(body.Velocity().x, c.afterStep.x, 1e-6f) << c.label;
    physics.Step();
    EXPECT_NEAR(body.Velocity().x, c.afterStep.x, 1e-6f) << c.label << ": a force lasts one step";
    // Both steps move the body at the full new speed, so velocity must be updated before position
    // within a step. For the force case that is 0.1 * 2 * 0.02 = 0.004; moving first would give
    // only half.
    EXPECT_NEAR(body.Position().x, c.afterStep.x * 2 * Physics2D::FIXED_STEP, 1e-5f) << c.label;
    Object::DestroyImmediate(&body.GetGameObject());
  }
}

TEST_F(Rigidbody2DTest, TorqueTurnsTheBodyForShowOnly) {
  // A 1 x 1 box of 6 kg has a moment of inertia of 1 kg m2: an impulse of 1 N m s gives 1 rad/s.
  auto& body = Crate({0, 10}, {1, 1}, {.Mass = 6, .GravityScale = 0, .AngularDamping = 0});
  body.AddTorque(1, ForceMode::Impulse);
  // The impulse is in radian units but the speed is reported in degrees: 1 rad/s is 57.29578
  // degrees per second.
  EXPECT_NEAR(body.AngularVelocity(), 57.29578f, 1e-3f);
  // 50 steps of 0.02 s make one second, so without damping the angle reached equals the speed in
  // number.
  for (int i = 0; i < 50; ++i) physics.Step();
  EXPECT_NEAR(body.Rotation(), 57.29578f, 1e-2f);
  EXPECT_NEAR(body.GetTransform().EulerAngles().z, 57.29578f, 1e-2f);
  EXPECT_EQ(body.Position(), (Vector2{0, 10})) << "turning moves nothing";
  // Freezing must both clear the spin the body already has and make it ignore the torque that
  // follows.
  body.SetFreezeRotation(true);
  body.AddTorque(5, ForceMode::Impulse);
  physics.Step();
  EXPECT_EQ(body.AngularVelocity(), 0);
}

TEST_F(Rigidbody2DTest, AOneWayPlatformIsLandedOnFromAboveAndPassedFromBelow) {
  struct Case {
    const char* label;
    Vector2 start;
    Vector2 velocity;
    float gravityScale;
    float bottomAtEnd;  // NaN: only check x
    float minX;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"dropped from above lands on it", {0, 5}, {0, 0}, 1, 3.25f, -1},
      {"thrown up from below passes and lands on top", {0, 0.25f}, {0, 9}, 1, 3.25f, -1},
      {"thrown too weakly falls back to the floor", {0, 0.25f}, {0, 5}, 1, 0, -1},
      {"crossing it sideways passes", {-4, 3}, {6, 0}, 0, nan, 4},
  };
  // Spans y from 2.75 to 3.25 and x from -2 to 2, so a crate resting on it has its bottom at 3.25.
  // One ledge serves all the cases.
  AddBox("ledge", {0, 3}, {4, 0.5f}, Layers::PLATFORMS).SetOneWay(true);
  for (const Case& c : cases) {
    // Under normal gravity a throw at 9 lifts the crate about 4.1, well past the ledge's top. A
    // throw at 5 lifts it about 1.3, so its top stays near 1.8 and never reaches the underside.
    auto& body = Crate(c.start, {0.5f, 0.5f}, {.GravityScale = c.gravityScale, .Velocity = c.velocity});
    float highest = Bottom(body);
    for (int frame = 0; frame < 240; ++frame) {
      world.Step();
      highest = std::max(highest, Bottom(body));
    }
    if (!std::isnan(c.bottomAtEnd)) {
      EXPECT_NEAR(Bottom(body), c.bottomAtEnd, 0.02f) << c.label;
    }
    // Only the sideways case makes real use of this: x = 4 lies beyond the ledge's right end at 2,
    // so a crate stopped by its side would fail.
    EXPECT_GT(body.Position().x, c.minX) << c.label;
    // Picks out the strong throw, the only case that has to rise above the ledge.
    if (c.velocity.y > 8) {
      EXPECT_GT(highest, 3.25f) << c.label << ": went up through it";
    }
    Object::DestroyImmediate(&body.GetGameObject());
  }
}

TEST_F(Rigidbody2DTest, FrictionHoldsOnGentleRampsAndNotOnSteepOrIcyOnes) {
  struct Case {
    const char* label;
    Vector2 rampSize;
    float friction;
    bool slides;
  };
  const Case cases[] = {
      {"45 degrees is steeper than friction 0.4 holds", {4, 4}, 0.4f, true},
      {"11 degrees holds", {5, 1}, 0.4f, false},
      {"11 degrees of ice does not", {5, 1}, 0, true},
  };
  for (const Case& c : cases) {
    auto& rampObject = GameObject::Create("ramp");
    // Half the height up, so the ramp's base lies on the floor.
    rampObject.GetTransform().SetPosition({0, c.rampSize.y * 0.5f, 0});
    auto& ramp = rampObject.AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = c.rampSize, .Friction = c.friction});
    // Just above the ramp's surface, on the uphill corner of the crate.
    const float surface = ramp.SurfaceHeightAt(0.25f);
    // Half the crate's height plus a gap of 0.02, so it starts clear of the ramp and drops onto
    // it. Ramp and crate get the same friction, which leaves no doubt about the pair's value.
    auto& body = Crate({0, surface + 0.27f}, {0.5f, 0.5f}, {}, c.friction);
    Seconds(3);
    if (c.slides) {
      // The ramp rises towards positive x, so sliding down means moving to negative x.
      EXPECT_LT(body.Position().x, -1) << c.label;
    } else {
      EXPECT_NEAR(body.Position().x, 0, 0.05f) << c.label;
      EXPECT_FALSE(body.IsAwake()) << c.label;
    }
    Object::DestroyImmediate(&body.GetGameObject());
    Object::DestroyImmediate(&rampObject);
  }
}

TEST_F(Rigidbody2DTest, FrictionStopsASlidingCrateAndIceDoesNot) {
  auto& rough = Crate({0, 0.25f}, {0.5f, 0.5f}, {.Velocity = {3, 0}}, 0.4f);
  auto& icy = Crate({0, 2.25f}, {0.5f, 0.5f}, {.Velocity = {3, 0}}, 0);
  AddBox("ice", {5, 1}, {20, 2}).SetFriction(0);
  Seconds(1.5);
  // 3 m/s against 0.4 g stops in about 0.76 s, after about 1.15 m.
  EXPECT_NEAR(rough.Position().x, 1.15f, 0.1f);
  // Compared exactly: friction must bring the crate to a full stop, not leave it creeping or push
  // it back.
  EXPECT_EQ(rough.Velocity().x, 0);
  EXPECT_NEAR(icy.Velocity().x, 3, 1e-3f);
}

TEST_F(Rigidbody2DTest, AKinematicPlatformCarriesWhatRestsOnIt) {
  auto& platform = Crate({0, 2}, {4, 0.5f}, {.Type = BodyType::Kinematic});
  // The platform's top is at 2.25, which is just where the rider's bottom starts.
  auto& rider = Crate({0, 2.5f}, {0.5f, 0.5f});
  Seconds(1);
  EXPECT_EQ(platform.Position(), (Vector2{0, 2})) << "a kinematic body ignores gravity";
  platform.SetVelocity({2, 0});
  Seconds(2);
  EXPECT_NEAR(platform.Position().x, 4, 1e-3f);
  // Less than the platform's 4, because friction needs time to bring the rider up to speed: at
  // about 0.4 g it takes half a second to reach 2 m/s and falls about 0.5 behind.
  EXPECT_GT(rider.Position().x, 3.0f) << "friction drags it along";
  EXPECT_NEAR(Bottom(rider), 2.25f, 0.02f) << "still on top";
  // Covers 0.2 in a single step of 0.02 s, a speed of 10, which is why the rider must leave at
  // more than 5. The platform still has its velocity of 2 along x, yet it must land exactly on the
  // target.
  platform.MovePosition({4, 2.2f});
  physics.Step();
  EXPECT_EQ(platform.Position(), (Vector2{4, 2.2f}));
  EXPECT_GT(Bottom(rider), 2.4f) << "lifted with it";
  EXPECT_GT(rider.Velocity().y, 5) << "and thrown up at the platform's speed";
}

TEST_F(Rigidbody2DTest, ASleepingBodyWakesWhenItsSupportGoesOrItIsMovedByHand) {
  auto& shelf = AddBox("shelf", {0, 2}, {2, 0.5f});
  auto& body = Crate({0, 2.5f});
  Seconds(2);
  ASSERT_FALSE(body.IsAwake());
  // The sleeper itself is not touched, so the physics has to notice that its support has gone.
  shelf.SetEnabled(false);
  world.Step();
  EXPECT_TRUE(body.IsAwake());
  Seconds(2);
  EXPECT_NEAR(Bottom(body), 0, 0.02f) << "fell to the floor";
  ASSERT_FALSE(body.IsAwake());
  // Moved through the transform and not through the body, which has to pick up the new place and
  // start falling within one frame.
  body.GetTransform().SetPosition({5, 3, 0});
  world.Step();
  EXPECT_TRUE(body.IsAwake());
  EXPECT_LT(body.Position().y, 3);
  EXPECT_EQ(body.Position().x, 5);
}

TEST_F(Rigidbody2DTest, ASleeperIsWokenOnWhicheverLayerItHasMovedTo) {
  // Sleepers are looked for only on the layers bodies' colliders have been on: a crate moved to
  // a layer no body had used must still wake when its shelf goes.
  auto& shelf = AddBox("shelf", {0, 2}, {2, 0.5f});
  auto& body = Crate({0, 2.5f});
  Seconds(2);
  ASSERT_FALSE(body.IsAwake());
  body.GetGameObject().SetLayer(Layers::UI);
  world.Step();
  // Changing the layer must not wake the crate by itself; otherwise the last check would pass
  // without the shelf having woken it.
  ASSERT_FALSE(body.IsAwake());
  shelf.SetEnabled(false);
  world.Step();
  EXPECT_TRUE(body.IsAwake());
}

TEST_F(Rigidbody2DTest, WithSimulationOffABodyStandsStillAndItsCollidersAreGone) {
  auto& body = Crate({0, 3}, {0.5f, 0.5f}, {.Simulated = false});
  std::vector<Collider2D*> found;
  Seconds(1);
  EXPECT_EQ(body.Position(), (Vector2{0, 3}));
  EXPECT_EQ(physics.OverlapPoint({0, 3}, ContactFilter2D::NoFilter(), found), 0);
  body.SetSimulated(true);
  body.AddForce({0, 100}, ForceMode::Force);  // as a thrown portal: switched on, then pushed
  // The collider must be found at once, before any step has run.
  EXPECT_EQ(physics.OverlapPoint({0, 3}, ContactFilter2D::NoFilter(), found), 1);
  // Exactly one fixed step. For a mass of 1, a force of 100 over 0.02 s gives 2 m/s, less about
  // 0.2 for gravity, which clears 1.5.
  world.Step(Physics2D::FIXED_STEP);
  EXPECT_GT(body.Velocity().y, 1.5f) << "the force acted over the step";
  Seconds(3);
  EXPECT_NEAR(Bottom(body), 0, 0.02f);
}

TEST_F(Rigidbody2DTest, BodiesStackUnlessTheirLayersIgnoreEachOther) {
  struct Case {
    bool ignore;
    float topBottom;
  };
  for (const Case c : {Case{false, 0.5f}, Case{true, 0.0f}}) {
    // Set anew in each case, so the second overrides the first. Only the pair of debris layers is
    // affected: both crates still land on the floor.
    physics.IgnoreLayerCollision(Layers::DEBRIS, Layers::DEBRIS, c.ignore);
    auto& lower = Crate({0, 0.25f}, {0.5f, 0.5f}, {}, 0.4f, 0, Layers::DEBRIS);
    auto& upper = Crate({0, 1.5f}, {0.5f, 0.5f}, {}, 0.4f, 0, Layers::DEBRIS);
    Seconds(3);
    EXPECT_NEAR(Bottom(upper), c.topBottom, 0.02f) << "ignore " << c.ignore;
    EXPECT_NEAR(Bottom(lower), 0, 0.02f) << "ignore " << c.ignore;
    // Crates that ignore each other end up in the same place, and must not be pushed apart
    // sideways.
    EXPECT_NEAR(upper.Position().x, 0, 1e-3f) << "ignore " << c.ignore;
    Object::DestroyImmediate(&lower.GetGameObject());
    Object::DestroyImmediate(&upper.GetGameObject());
  }
}

TEST_F(Rigidbody2DTest, ABodyMeetsWhatALedgeHasBecomeSinceItWasMade) {
  // The ledge's top is at y = 2. Bodies look for what they touch by layer and kind: a ledge
  // changed after it joined the world must be met as what it is now.
  struct Side {
    bool trigger;
    int layer;
  };
  struct Case {
    const char* change;
    Side from, to;
    float bottom;
  };
  physics.IgnoreLayerCollision(Layers::DEBRIS, Layers::UI);
  const Case cases[] = {
      {"a trigger made solid", {true, Layers::DEFAULT}, {false, Layers::DEFAULT}, 2},
      {"a solid made a trigger", {false, Layers::DEFAULT}, {true, Layers::DEFAULT}, 0},
      {"moved to a layer the crate ignores", {false, Layers::DEFAULT}, {false, Layers::UI}, 0},
      {"moved back from an ignored layer", {false, Layers::UI}, {false, Layers::DEFAULT}, 2},
  };
  for (const Case& c : cases) {
    auto& ledge = AddBox("ledge", {0, 1.75f}, {4, 0.5f}, c.from.layer, c.from.trigger);
    // Lets a few frames pass so that the ledge is known under its old layer and kind. Changing it
    // straight away would not test the move from one to the other.
    Seconds(0.1);
    ledge.SetIsTrigger(c.to.trigger);
    ledge.GetGameObject().SetLayer(c.to.layer);
    auto& crate = Crate({0, 3}, {0.5f, 0.5f}, {}, 0.4f, 0, Layers::DEBRIS);
    Seconds(2);
    EXPECT_NEAR(Bottom(crate), c.bottom, 0.02f) << c.change;
    Object::DestroyImmediate(&crate.GetGameObject());
    Object::DestroyImmediate(&ledge.GetGameObject());
  }
}

TEST_F(Rigidbody2DTest, SettingsSurviveLeavingAndRejoiningTheWorld) {
  auto& body = Crate({0, 10}, {0.5f, 0.5f}, {.GravityScale = 0});
  // Values set while the body is disabled must be kept and still hold when it is enabled again.
  body.SetEnabled(false);
  body.SetVelocity({1, 2});
  body.SetMass(3);
  body.SetEnabled(true);
  EXPECT_EQ(body.Velocity(), (Vector2{1, 2}));
  EXPECT_EQ(body.Mass(), 3);
  body.SetVelocity({4, 0});
  // Here the whole object leaves, not just the component, and the velocity must stay readable.
  body.GetGameObject().SetActive(false);
  EXPECT_EQ(body.Velocity(), (Vector2{4, 0}));
  EXPECT_THROW(body.SetMass(0), std::invalid_argument);
  EXPECT_THROW(body.SetMass(-1), std::invalid_argument);
}

}  // namespace
}  // namespace hopscape
