// The gondolas' areas tell the bus when the goat comes and goes, once however many of its
// colliders cross; the stage's gondola sounds answer them.

#include <gtest/gtest.h>

#include <string>

#include "core/GondolaEvents.h"
#include "pickups/GondolaSounds.h"
#include "pickups/GondolaTriggers.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "support/AudioProbe.h"
#include "support/EventTrace.h"
#include "support/PhysicsStage.h"
#include "support/TestWorld.h"

namespace hopscape::testing {
namespace {

// Records what the areas put on the bus as short lines of text, so a whole visit can be compared
// as one list. The goat is built by hand with two colliders, since with a single one a report per
// collider would look the same as a report per visit.
class GondolaTriggersTest : public WorldTest {
 protected:
  GondolaTriggersTest() {
    trace.Record<GondolaTopSurfaceEvent>([](const auto& e) { return std::string("surface ") + (e.Entered ? "in" : "out"); });
    trace.Record<GondolaTopZoneEvent>([](const auto& e) { return std::string("zone ") + (e.Entered ? "in" : "out"); });
    trace.Record<GondolaTouchEvent>([](const auto&) { return std::string("touch"); });
    // A goat of a body and a hit box, as the game's goat is.
    goat = &GameObject::Create("Goat");
    goat->SetLayer(Layers::PLAYER);
    goat->AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {1, 1}});
    auto& feet = GameObject::Create("Feet", &goat->GetTransform());
    feet.SetLayer(Layers::PLAYER);
    // The feet reach from 0.55 to 0.25 below the centre, while the body ends at 0.5 below, so the
    // two need not cross an area's edge at the same moment.
    feet.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Offset = {0, -0.4f}, .Size = {0.8f, 0.3f}, .IsTrigger = true});
    // Parks the goat ten units below the origin, clear of the areas the test puts there.
    MoveGoat({0, -10});
  }

  // Being a template, this gives each trigger type a function of the same signature, so the table
  // of cases can hold them as member pointers.
  template <class T>
  void AddArea(Vector2 center, Vector2 size) {
    auto& area = GameObject::Create("Area");
    area.SetLayer(Layers::PLAYER_TRIGGERS);
    area.GetTransform().SetPosition({center.x, center.y, 0});
    area.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = size, .IsTrigger = true});
    area.AddComponent<T>();
  }

  void MoveGoat(Vector2 to) {
    goat->GetTransform().SetPosition({to.x, to.y, 0});
    // The goat is moved by its transform, so frames must pass before the physics can notice the
    // new place and the areas can report it.
    world.Frames(2);
  }

  EventTrace trace;
  GameObject* goat = nullptr;
};

TEST_F(GondolaTriggersTest, EachAreaReportsComingAndGoingOncePerVisit) {
  struct Case {
    const char* Name;
    void (GondolaTriggersTest::*Add)(Vector2, Vector2);
    std::vector<std::string> Heard;
  };
  // The touch area has no line for leaving, so the same two visits give two lines where the others
  // give three.
  const Case cases[] = {
      {"surface", &GondolaTriggersTest::AddArea<GondolaTopSurfaceTrigger>, {"surface in", "surface out", "surface in"}},
      {"zone", &GondolaTriggersTest::AddArea<GondolaTopZoneTrigger>, {"zone in", "zone out", "zone in"}},
      {"touch", &GondolaTriggersTest::AddArea<GondolaTouchEventTrigger>, {"touch", "touch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    trace.Lines.clear();
    (this->*c.Add)({0, 0}, {3, 2});
    MoveGoat({0, 0});     // in
    // The body now spans x from -0.2 to 0.8, inside the area's -1.5 to 1.5, so neither collider
    // crosses an edge.
    MoveGoat({0.3f, 0});  // moving about inside says nothing
    MoveGoat({0, 5});     // out
    MoveGoat({0, 0});     // in again
    EXPECT_EQ(trace.Lines, c.Heard);
    // This exit may add another line after the comparison; the next case clears the trace before
    // it begins.
    MoveGoat({0, -10});
    // The lookup goes by name, so the old area has to be gone before the next one is added.
    Object::DestroyImmediate(GameObject::Find("Area"));
    world.Frames(1);
  }
}

}  // namespace
}  // namespace hopscape::testing

namespace hopscape::testing {
namespace {

using GondolaSoundsTest = WorldTest;

// No gondola takes part here: the events are sent straight to the bus, and each sound has its own
// source so that the two can be told apart.
TEST_F(GondolaSoundsTest, ChimeOnLandingAndBoingOnTouching) {
  auto& object = GameObject::Create("Sounds");
  auto& enter = GameObject::Create("Enter", &object.GetTransform()).AddComponent<AudioSource>();
  auto& touch = GameObject::Create("Touch", &object.GetTransform()).AddComponent<AudioSource>();
  enter.SetClip(Constant(0.5f, 4800, "chime"));
  touch.SetClip(Constant(0.5f, 4800, "boing"));
  auto& sounds = object.AddComponent<GondolaSounds>();
  sounds.EnterSound = &enter;
  sounds.TouchSound = &touch;
  world.Frames(1);

  Events& events = Svc::Get<Events>();
  // The leaving event goes first, while nothing has played yet; after a chime, the source could
  // still be playing and hide a wrong answer.
  events.Dispatch(GondolaTopSurfaceEvent{{}, false});
  EXPECT_FALSE(enter.IsPlaying()) << "leaving is quiet";
  events.Dispatch(GondolaTopSurfaceEvent{{}, true});
  EXPECT_TRUE(enter.IsPlaying());
  EXPECT_FALSE(touch.IsPlaying());
  events.Dispatch<GondolaTouchEvent>();
  EXPECT_TRUE(touch.IsPlaying());
}

}  // namespace
}  // namespace hopscape::testing
