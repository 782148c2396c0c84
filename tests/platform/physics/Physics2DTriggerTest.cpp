/*
 * Checks which trigger notifications are sent, when, in what order, and what a listener may do
 * while one is being delivered. The logs on the objects write to one shared trace, where
 * "zone+mover" means that the zone heard the mover enter and a minus stands for an exit. A typical
 * test places boxes, runs a frame of one step and takes the trace, which also empties it for the
 * next check.
 */
#include "platform/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/LogCapture.h"
#include "support/PhysicsStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBox;
using testing::TriggerLog;
using Trace = std::vector<std::string>;

/// Destroys its own object when something enters (a picked-up gem).
class DestroySelfOnEnter : public Component, public ITriggerListener {
 public:
  // The object goes while its own notification is still being delivered, so a listener added to it
  // after this one does not hear the enter.
  void OnTriggerEnter2D(Collider2D&) override { Object::DestroyImmediate(&GetGameObject()); }
};

/// Destroys whatever enters.
class DestroyOtherOnEnter : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter2D(Collider2D& other) override { Object::DestroyImmediate(&other.GetGameObject()); }
};

/// Sends whatever enters far away.
class SendAwayOnEnter : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter2D(Collider2D& other) override { other.GetTransform().SetPosition({100, 100, 0}); }
};

// Lets an exception escape from the handler, to show that it stops neither the step nor the other
// listeners.
class ThrowOnEnter : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("listener broke"); }
};

class Physics2DTriggerTest : public ::testing::Test {
 protected:
  Trace trace;  // outlives the world, whose teardown still reports
  // Must stay below the trace: members are destroyed in reverse order, so the world goes first.
  testing::TestWorld world;

  // The log is added last, after the box. Tests that need another listener to hear before the log
  // add their components by hand instead.
  BoxCollider2D& Logged(const std::string& name, Vector2 at, Vector2 size, bool trigger, int layer = Layers::DEFAULT) {
    auto& box = AddBox(name, at, size, layer, trigger);
    box.GetGameObject().AddComponent<TriggerLog>(&trace);
    return box;
  }
  /// One frame holding exactly one physics step.
  void Frame() { world.Step(Physics2D::FIXED_STEP); }
  // Leaves the trace empty, so each check sees only what came since the one before it.
  Trace Take() { return std::exchange(trace, {}); }
};

TEST_F(Physics2DTriggerTest, EnterAndExitArriveOnceEachAfterTheStepThatFindsThem) {
  Logged("zone", {0, 0}, {2, 2}, true);
  auto& mover = Logged("mover", {5, 0}, {1, 1}, false, Layers::PLAYER);
  Frame();
  EXPECT_EQ(Take(), Trace{});
  // Now the mover covers x from 0 to 1, inside the zone's -1 to 1. No sync is asked for: the step
  // reads the new place itself, and the collider registered earlier hears first.
  mover.GetTransform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Take(), Trace{}) << "nothing before a step";
  Frame();
  EXPECT_EQ(Take(), (Trace{"zone+mover", "mover+zone"}));
  Frame();
  Frame();
  EXPECT_EQ(Take(), Trace{}) << "staying inside is no news";
  mover.GetTransform().SetPosition({5, 0, 0});
  Frame();
  EXPECT_EQ(Take(), (Trace{"zone-mover", "mover-zone"}));
  Frame();
  EXPECT_EQ(Take(), Trace{});
}

TEST_F(Physics2DTriggerTest, ExitsComeFirstThenEntersInPairOrder) {
  Logged("first", {10, 0}, {2, 2}, false);
  Logged("second", {10, 0}, {2, 2}, false);
  auto& sensor = Logged("sensor", {0, 0}, {1, 1}, true);
  Logged("third", {10, 0}, {2, 2}, false);
  Logged("start", {0, 0}, {2, 2}, false);
  Frame();
  EXPECT_EQ(Take(), (Trace{"sensor+start", "start+sensor"}));
  // One move ends an overlap and begins three. The sensor was registered third, so it comes second
  // in its pairs with the first two boxes and first in the pair with the third. Those three boxes
  // also cover each other, but none of them is a trigger, so they report nothing.
  sensor.GetTransform().SetPosition({10, 0, 0});
  Frame();
  // Pairs sort by their earlier-registered collider, then the later one.
  EXPECT_EQ(Take(), (Trace{"sensor-start", "start-sensor", "first+sensor", "sensor+first", "second+sensor",
                           "sensor+second", "sensor+third", "third+sensor"}));
}

// For each way a collider can leave, both sides hear one exit and later steps do not repeat it.
// Where it can come back, the overlap counts as new and is entered again.
TEST_F(Physics2DTriggerTest, LeavingTheWorldEndsOverlapsAtOnce) {
  struct Case {
    const char* label;
    std::function<void(BoxCollider2D&)> leave;
    std::function<void(BoxCollider2D&)> rejoin;  // null: gone for good
    bool deferred = false;
  };
  const Case cases[] = {
      {"collider disabled", [](BoxCollider2D& c) { c.SetEnabled(false); },
       [](BoxCollider2D& c) { c.SetEnabled(true); }},
      {"object deactivated", [](BoxCollider2D& c) { c.GetGameObject().SetActive(false); },
       [](BoxCollider2D& c) { c.GetGameObject().SetActive(true); }},
      {"parent deactivated", [](BoxCollider2D& c) { c.GetTransform().Parent()->GetGameObject().SetActive(false); },
       [](BoxCollider2D& c) { c.GetTransform().Parent()->GetGameObject().SetActive(true); }},
      {"body simulation off", [](BoxCollider2D& c) { c.GetComponent<Rigidbody2D>()->SetSimulated(false); },
       [](BoxCollider2D& c) { c.GetComponent<Rigidbody2D>()->SetSimulated(true); }},
      {"destroyed now", [](BoxCollider2D& c) { Object::DestroyImmediate(&c.GetGameObject()); }, nullptr},
      {"destroyed at the end of the frame", [](BoxCollider2D& c) { Object::Destroy(&c.GetGameObject()); }, nullptr,
       true},
  };
  for (const Case& c : cases) {
    auto& zone = Logged("zone", {0, 0}, {2, 2}, true);
    auto& holder = GameObject::Create("holder");
    auto& mover = GameObject::Create("mover", &holder.GetTransform());
    mover.AddComponent<TriggerLog>(&trace);
    // Kinematic, so that it does not fall out of the zone, and present because one of the cases
    // switches its simulation off.
    mover.AddComponent<Rigidbody2D>(Rigidbody2DDef{.Type = BodyType::Kinematic});
    auto& collider = mover.AddComponent<BoxCollider2D>();
    Frame();
    ASSERT_EQ(Take(), (Trace{"zone+mover", "mover+zone"})) << c.label;
    c.leave(collider);
    // All other cases are checked without a frame in between, so their exits must arrive during
    // the call itself. Destroy waits for the end of the frame and must stay silent until then.
    if (c.deferred) {
      EXPECT_EQ(Take(), Trace{}) << c.label;
      Frame();
    }
    EXPECT_EQ(Take(), (Trace{"zone-mover", "mover-zone"})) << c.label;
    Frame();
    EXPECT_EQ(Take(), Trace{}) << c.label << ": no second exit";
    if (c.rejoin) {
      c.rejoin(collider);
      Frame();
      EXPECT_EQ(Take(), (Trace{"zone+mover", "mover+zone"})) << c.label << ": back in, entered again";
    }
    Object::DestroyImmediate(&zone.GetGameObject());
    Object::DestroyImmediate(&holder);
    // A mover that came back is still inside the zone when the two are destroyed, and the exits
    // this causes must not leak into the next case.
    Take();
  }
}

// The boxes overlap from the start, but the mover leaves before any step has seen it. No enter was
// sent, so no exit may be.
TEST_F(Physics2DTriggerTest, NoExitWithoutAnEnter) {
  Logged("zone", {0, 0}, {2, 2}, true);
  auto& mover = Logged("mover", {0, 0}, {1, 1}, false);
  mover.SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(), Trace{});
}

TEST_F(Physics2DTriggerTest, TheLayerMatrixDecidesWhoNotices) {
  auto& physics = Physics2D::Current();
  physics.IgnoreLayerCollision(Layers::PLAYER, Layers::ENEMY_ATTACK_HITBOX);
  Logged("zone", {0, 0}, {2, 2}, true, Layers::ENEMY_ATTACK_HITBOX);
  Logged("goat", {0, 0}, {1, 1}, false, Layers::PLAYER);
  Frame();
  EXPECT_EQ(Take(), Trace{});
  physics.IgnoreLayerCollision(Layers::PLAYER, Layers::ENEMY_ATTACK_HITBOX, false);
  Frame();
  EXPECT_EQ(Take(), (Trace{"zone+goat", "goat+zone"}));
  // The layers are named the other way round here, to show that the order does not matter.
  // Ignoring a pair that already overlaps ends the overlap with a normal exit.
  physics.IgnoreLayerCollision(Layers::ENEMY_ATTACK_HITBOX, Layers::PLAYER);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::PLAYER, Layers::ENEMY_ATTACK_HITBOX));
  Frame();
  EXPECT_EQ(Take(), (Trace{"zone-goat", "goat-zone"}));
}

TEST_F(Physics2DTriggerTest, AColliderChangingLayerIsNoticedByTheLayersItNowMeets) {
  Physics2D::Current().IgnoreLayerCollision(Layers::PLAYER, Layers::DEBRIS);
  Logged("zone", {0, 0}, {2, 2}, true, Layers::PLAYER);
  auto& gem = Logged("gem", {0, 0}, {1, 1}, false, Layers::DEBRIS);
  Frame();
  EXPECT_EQ(Take(), Trace{});
  // Nothing moves in this test. The layer alone decides: the zone's layer ignores debris but not
  // enemies, so the gem enters when it changes over and exits when it changes back.
  gem.GetGameObject().SetLayer(Layers::ENEMY);
  Frame();
  EXPECT_EQ(Take(), (Trace{"zone+gem", "gem+zone"}));
  gem.GetGameObject().SetLayer(Layers::DEBRIS);
  Frame();
  EXPECT_EQ(Take(), (Trace{"zone-gem", "gem-zone"}));
}

// Left and right share x from 0 to 1 and give one enter for each side, not two. The third object
// carries a trigger and a solid box, and these must not notify each other.
TEST_F(Physics2DTriggerTest, TwoTriggersPairOnceAndOneObjectNeverPairsWithItself) {
  Logged("left", {0, 0}, {2, 2}, true);
  Logged("right", {1, 0}, {2, 2}, true);
  auto& both = Logged("both", {10, 0}, {2, 2}, true);
  both.GetGameObject().AddComponent<BoxCollider2D>();
  Frame();
  EXPECT_EQ(Take(), (Trace{"left+right", "right+left"}));
}

TEST_F(Physics2DTriggerTest, ListenersMayDestroyEitherSideDuringDelivery) {
  // A gem that eats itself: its own log is gone before it hears; the goat hears both ends.
  auto& gem = AddBox("gem", {0, 0}, {1, 1}, Layers::DEFAULT, true);
  gem.GetGameObject().AddComponent<DestroySelfOnEnter>();
  gem.GetGameObject().AddComponent<TriggerLog>(&trace);
  // A plain reference would dangle once the gem has destroyed itself; this one can still be asked
  // whether the object is alive.
  Ref<GameObject> gemObject = gem.GetGameObject();
  Logged("goat", {0, 0}, {1, 1}, false);
  // The gem was registered first and its destroying listener stands before its log, so the log is
  // gone before its turn. The goat still gets the enter and then the exit that the destruction
  // causes.
  Frame();
  EXPECT_FALSE(gemObject.Alive());
  EXPECT_EQ(Take(), (Trace{"goat+gem", "goat-gem"}));

  // A trap that destroys what walks in: the victim's log never hears.
  auto& trap = AddBox("trap", {10, 0}, {1, 1}, Layers::DEFAULT, true);
  // Here the listener's own object survives, so the trap's log hears both the enter and the exit
  // of a victim that is already being destroyed.
  trap.GetGameObject().AddComponent<DestroyOtherOnEnter>();
  trap.GetGameObject().AddComponent<TriggerLog>(&trace);
  Logged("victim", {10, 0}, {1, 1}, false);
  Frame();
  EXPECT_EQ(Take(), (Trace{"trap+victim", "trap-victim"}));
  Frame();
  EXPECT_EQ(Take(), Trace{});
}

TEST_F(Physics2DTriggerTest, EachStepOfAFrameDeliversAndSeesWhatListenersMoved) {
  auto& zone = Logged("zone", {0, 0}, {2, 2}, true);
  zone.GetGameObject().AddComponent<SendAwayOnEnter>();
  Logged("mover", {0, 0}, {1, 1}, false);
  // Two steps in one frame. The first finds the overlap and its listener sends the mover to (100,
  // 100); the second already reads that place and reports the exit. Were notifications held back
  // until the end of the frame, there would be no exit here.
  world.Step(2 * Physics2D::FIXED_STEP);
  EXPECT_EQ(Take(), (Trace{"zone+mover", "mover+zone", "zone-mover", "mover-zone"}));
}

TEST_F(Physics2DTriggerTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
  testing::LogCapture log;
  auto& zone = AddBox("zone", {0, 0}, {2, 2}, Layers::DEFAULT, true);
  // Added before the log, so the log hears only if the exception is caught around each single
  // listener.
  zone.GetGameObject().AddComponent<ThrowOnEnter>();
  zone.GetGameObject().AddComponent<TriggerLog>(&trace);
  Logged("mover", {0, 0}, {1, 1}, false);
  Frame();
  EXPECT_EQ(Take(), (Trace{"zone+mover", "mover+zone"}));
  EXPECT_TRUE(log.Contains("listener broke"));
}

}  // namespace
}  // namespace hopscape
