/*
 * Checks where the camera rig wants to be, how it gets there, and the shakes and zooms that come
 * on top. GetIdealCamPos starts from the target, adds the look-ahead and, when given true, also
 * applies the bounds; SetTarget's second argument decides whether the rig then follows frame by
 * frame. Following and gliding move the rig, a shake moves a child below it and a zoom changes the
 * camera's size, so each can be checked without the others. Relocate and Zoom report their end
 * through a callback.
 */
#include "round/TrackingCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "support/CharacterStage.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "support/VectorExpect.h"

namespace hopscape {
namespace {

using testing::ExpectNear;

// A 1600 x 900 screen and an orthographic size of 4.5: the view is 16 x 9 world units.
constexpr float ViewW = 16;
constexpr float ViewH = 9;
// A third of the view's width: 0.333 * 16 = 5.328 world units.
constexpr float Ahead = 0.333f * ViewW;
// The rig keeps this depth in every expected position, whatever the depth of its target.
constexpr float RigZ = -10;

class TrackingCameraTest : public testing::WorldTest {
 protected:
  TrackingCameraTest() {
    Screen::SetSize(1600, 900);
    rig.GetTransform().SetPosition({0, 0, RigZ});
    tracking = &rig.AddComponent<TrackingCamera>();
    // Rig > knockers > shaker > camera: every jolt adds to the follow.
    stomp = &Child("Stomp Knocker", rig).AddComponent<Knockable>();
    jump = &Child("Jump Knocker", stomp->GetGameObject()).AddComponent<Knockable>();
    wall = &Child("Wall Knocker", jump->GetGameObject()).AddComponent<Knockable>();
    shaker = &Child("Shaker", wall->GetGameObject());
    GameObject& lens = Child("Main Camera", *shaker);
    lens.SetTag("MainCamera");
    camera = &lens.AddComponent<Camera>(4.5f);

    tracking->Camera = camera;
    tracking->Shaker = shaker;
    tracking->StompKnocker = stomp;
    tracking->JumpKnocker = jump;
    tracking->WallKnocker = wall;
    // Half the view is 8 x 4.5, so the rig itself can travel from -42 to 42 in x and from -15.5 to
    // 15.5 in y. The 42 expected further down comes from here.
    tracking->Bounds = {{-50, -20}, {50, 20}};

    // The look-ahead takes its facing from the level's player, so the goat has to be registered
    // and not just be the target.
    level.AddPlayer(*goat.Body);
  }

  // Hanging each object below its parent is what makes the offsets of rig, knockers and shaker add
  // up at the camera.
  static GameObject& Child(const std::string& name, GameObject& parent) {
    return GameObject::Create(name, &parent.GetTransform());
  }
  Vector3 RigPosition() const { return rig.GetTransform().Position(); }
  void PlaceGoat(float x, float y) { goat.Object->GetTransform().SetPosition({x, y, 0}); }

  // Members are initialised in the order of declaration and before the constructor's body, which
  // already uses the rig, the level and the goat.
  GameObject& rig = GameObject::Create("Camera Rig");
  TrackingCamera* tracking = nullptr;
  Knockable* stomp = nullptr;
  Knockable* jump = nullptr;
  Knockable* wall = nullptr;
  GameObject* shaker = nullptr;
  Camera* camera = nullptr;
  LevelManager& level = GameObject::Create("Level").AddComponent<LevelManager>();
  // Gravity is off, so the goat stays where a test puts it while frames pass.
  testing::CharacterParts goat =
      testing::MakeCharacter("Goat", {.Position = {2, 1}, .Controller = {.GravityActive = false}});
};

TEST_F(TrackingCameraTest, IsTheStageSingletonWhileItLives) {
  EXPECT_EQ(TrackingCamera::Instance(), tracking);
  auto& second = GameObject::Create("Second Rig").AddComponent<TrackingCamera>();
  EXPECT_EQ(TrackingCamera::Instance(), tracking) << "the first one stays in use";
  // Destroys the rig with all its children. The second rig still lives but doesn't take over as
  // the instance.
  Object::DestroyImmediate(&rig);
  EXPECT_EQ(TrackingCamera::Instance(), nullptr);
  Object::DestroyImmediate(&second.GetGameObject());
}

struct IdealCase {
  const char* name;
  FacingDirection facing;
  bool useOffset;
  bool targetIsGoat;  // else a stand-in at the goat's place that is no player
  // Shares of the view, x of its width and y of its height, turned round when the goat faces left.
  Vector3 multiplier;
  Vector2 expected;   // goat at (2, 1)
};

// GoogleTest finds this overload through the namespace of IdealCase and prints the name; without
// it a failure would list the raw bytes of the struct.
void PrintTo(const IdealCase& c, std::ostream* os) { *os << c.name; }

class TrackingCameraIdealTest : public TrackingCameraTest, public ::testing::WithParamInterface<IdealCase> {};

TEST_P(TrackingCameraIdealTest, LooksAheadOfTheFirstPlayerInTheWayItFaces) {
  const IdealCase& c = GetParam();
  goat.Body->Face(c.facing);
  GameObject& standIn = GameObject::Create("Start Point");
  // The same x and y as the goat but another depth, so the two targets differ only in which object
  // they are, and a result with z = 5 would show that the depth had leaked in.
  standIn.GetTransform().SetPosition({2, 1, 5});
  tracking->UseCamOffset = c.useOffset;
  tracking->CamScreenOffsetMultiplier = c.multiplier;
  tracking->SetTarget(c.targetIsGoat ? &goat.Object->GetTransform() : &standIn.GetTransform(), false);

  const Vector3 ideal = tracking->GetIdealCamPos(false);
  ExpectNear(ideal, {c.expected.x, c.expected.y, RigZ});
}

// Facing right gives x = 2 + 5.328 = 7.328 and facing left 2 - 5.328 = -3.328. The vertical share
// also changes sign with the facing: 1 - 0.25 * 9 = -1.25.
INSTANTIATE_TEST_SUITE_P(
    TrackingCamera, TrackingCameraIdealTest,
    ::testing::Values(
        IdealCase{"FacingRight", FacingDirection::Right, true, true, {0.333f, 0, 0}, {2 + Ahead, 1}},
        IdealCase{"FacingLeft", FacingDirection::Left, true, true, {0.333f, 0, 0}, {2 - Ahead, 1}},
        IdealCase{"VerticalShareFollowsTheFacingToo", FacingDirection::Left, true, true, {0, 0.25f, 0},
                  {2, 1 - 0.25f * ViewH}},
        IdealCase{"OffsetSwitchedOff", FacingDirection::Left, false, true, {0.333f, 0, 0}, {2, 1}},
        IdealCase{"TargetIsNotThePlayer", FacingDirection::Right, true, false, {0.333f, 0, 0}, {2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackingCameraTest, WithoutAPlayerOrATargetThereIsNoLookAhead) {
  tracking->SetTarget(&goat.Object->GetTransform(), false);
  // Takes away the level and with it the player whose facing is used, which leaves the bare
  // position of the target.
  Object::DestroyImmediate(&level.GetGameObject());
  ExpectNear(tracking->GetIdealCamPos(false), {2, 1, RigZ});

  tracking->SetTarget(nullptr, false);
  rig.GetTransform().SetPosition({7, 3, RigZ});
  ExpectNear(tracking->GetIdealCamPos(false), {7, 3, RigZ});  // it stays where it is
}

struct RestrictCase {
  const char* name;
  Bounds2D bounds;
  Rect safeArea;  // pixels of the 1600 x 900 screen; empty: all of it
  Vector2 pos;
  Vector2 expected;
};

void PrintTo(const RestrictCase& c, std::ostream* os) { *os << c.name; }

class TrackingCameraRestrictTest : public TrackingCameraTest, public ::testing::WithParamInterface<RestrictCase> {};

// Each edge keeps a margin of half the view: 100 is held at 50 - 8 = 42, and -30 at -20 + 4.5 =
// -15.5. Where the bounds are smaller than the view, no position fits and their centre is taken:
// -5 to 9 is 14 wide against 16, which gives x = 2, and 1 to 9 is 8 high against 9, which gives y
// = 5.
TEST_P(TrackingCameraRestrictTest, KeepsTheSafeAreaAndTheViewInsideTheBounds) {
  const RestrictCase& c = GetParam();
  // The safe area sets the margin in x. With 14 units safe in bounds 15 wide, x may go up to 7.5 -
  // 7 = 0.5; with all 16 units safe the same bounds are too narrow and x rests at 0.
  Screen::Set({.Width = 1600, .Height = 900, .SafeArea = c.safeArea});
  tracking->Bounds = c.bounds;
  // The depth of 3 has to come through unchanged, as the bounds apply to x and y only.
  ExpectNear(tracking->RestrictCameraPosition({c.pos.x, c.pos.y, 3}), {c.expected.x, c.expected.y, 3});

  tracking->RestrictToBounds = false;
  ExpectNear(tracking->RestrictCameraPosition({c.pos.x, c.pos.y, 3}), {c.pos.x, c.pos.y, 3});
}

// Half the view is 8 x 4.5; a safe area of 1400 of the 1600 pixels is 14 world units wide.
INSTANTIATE_TEST_SUITE_P(
    TrackingCamera, TrackingCameraRestrictTest,
    ::testing::Values(
        RestrictCase{"InsideStaysPut", {{-50, -20}, {50, 20}}, {}, {3, 2}, {3, 2}},
        RestrictCase{"PastTheRightAndBottom", {{-50, -20}, {50, 20}}, {}, {100, -30}, {42, -15.5f}},
        RestrictCase{"PastTheLeftAndTop", {{-50, -20}, {50, 20}}, {}, {-49, 19}, {-42, 15.5f}},
        RestrictCase{"NarrowerThanTheViewPinsXToTheCentre", {{-5, -20}, {9, 20}}, {}, {-30, 0}, {2, 0}},
        RestrictCase{"ShorterThanTheViewPinsYToTheCentre", {{-50, 1}, {50, 9}}, {}, {0, -30}, {0, 5}},
        RestrictCase{"TheSafeAreaSetsTheWidthMargin", {{-7.5f, -20}, {7.5f, 20}}, {100, 0, 1400, 900}, {3, 0},
                     {0.5f, 0}},
        RestrictCase{"SameBoundsWithTheWholeScreenSafe", {{-7.5f, -20}, {7.5f, 20}}, {}, {3, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackingCameraTest, WithNoSmoothTimeItSitsOnTheIdealEveryFrame) {
  tracking->SmoothTime = 0;
  tracking->SetTarget(&goat.Object->GetTransform(), true);
  for (float x : {0.0f, 5.0f, 30.0f, 47.0f, -12.0f}) {
    // The goat moves first and the rig catches up within the same step, however far the jump.
    PlaceGoat(x, 2);
    world.Step();
    SCOPED_TRACE(x);
    const Vector3 ideal = tracking->GetIdealCamPos(true);
    EXPECT_EQ(RigPosition(), ideal);
    // At 30 the ideal is 35.328 and still free; at 47 it would be 52.328 and is held at the rig's
    // limit of 42.
    ExpectNear(ideal, {std::min(x + Ahead, 42.0f), 2, RigZ});
  }
}

TEST_F(TrackingCameraTest, BoundsNarrowerThanTheSafeAreaHoldXAtTheirCentreWhateverTheGoatDoes) {
  tracking->SmoothTime = 0;
  // Ten units are less than the view's 16, so x can only rest at the centre, (-3 + 7) / 2 = 2.
  tracking->Bounds = {{-3, -20}, {7, 20}};
  tracking->SetTarget(&goat.Object->GetTransform(), true);
  for (float x : {-20.0f, 0.0f, 15.0f}) {
    PlaceGoat(x, 0);
    // Turning round each time swings the look-ahead to the other side, which mustn't show in x
    // either.
    goat.Body->Flip();
    world.Step();
    EXPECT_FLOAT_EQ(RigPosition().x, 2) << x;
  }
}

class TrackingCameraSpeedTest : public TrackingCameraTest, public ::testing::WithParamInterface<float> {};

TEST_P(TrackingCameraSpeedTest, TheGlideNeverOutrunsMaxSpeed) {
  const float maxSpeed = GetParam();
  tracking->MaxSpeed = maxSpeed;
  // The ideal would be 45.328 and is held at 42. In the 180 frames, or three seconds, the rig
  // covers at most 24 units at speed 8, so it is still on its way at the end.
  PlaceGoat(40, 0);
  tracking->SetTarget(&goat.Object->GetTransform(), true);
  const double dt = 1.0 / 60;
  float fastest = 0;
  for (int frame = 0; frame < 180; ++frame) {
    const float before = RigPosition().x;
    world.Step(dt);
    // The speed is taken from the distance really covered and not from CurrentVelocity; the small
    // factor in the check below allows for float rounding.
    const float speed = (RigPosition().x - before) / static_cast<float>(dt);
    ASSERT_LE(speed, maxSpeed * 1.0001f) << "frame " << frame;
    fastest = std::max(fastest, speed);
  }
  EXPECT_GT(fastest, maxSpeed * 0.9f) << "far from the goal it travels near the limit";
  EXPECT_LT(RigPosition().x, 42.0f);
  EXPECT_GT(tracking->CurrentVelocity().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(TrackingCamera, TrackingCameraSpeedTest, ::testing::Values(8.0f, 3.0f));

TEST_F(TrackingCameraTest, TheGlideSettlesOnTheIdealWithoutOvershooting) {
  goat.Body->Face(FacingDirection::Left);
  PlaceGoat(4, 1);
  tracking->SetTarget(&goat.Object->GetTransform(), true);
  // The goal lies at 4 - 5.328 = -1.328, to the left of the rig's start at 0, so overshooting
  // would show as an x below it.
  const float idealX = 4 - Ahead;
  for (int frame = 0; frame < 90; ++frame) {
    world.Step();
    ASSERT_GE(RigPosition().x, idealX - 1e-4f) << "frame " << frame;
  }
  ExpectNear(RigPosition(), {idealX, 1, RigZ}, 1e-3f);
}

TEST_F(TrackingCameraTest, RelocatingAtOnceRestsOnTheIdealAndCallsBack) {
  PlaceGoat(10, 2);
  tracking->SetTarget(&goat.Object->GetTransform(), false);
  int rested = 0;
  tracking->Relocate(0, [&] { ++rested; });
  // With a duration of 0 the callback has run before Relocate returns, without a single frame.
  EXPECT_EQ(rested, 1);
  EXPECT_EQ(RigPosition(), tracking->GetIdealCamPos(true));
  EXPECT_EQ(tracking->CurrentVelocity(), Vector3{});
  // SetTarget was given false, and the move leaves the follow as it found it: off.
  EXPECT_FALSE(tracking->FollowTarget);
  world.Play(1);
  EXPECT_EQ(rested, 1);
  ExpectNear(RigPosition(), {10 + Ahead, 2, RigZ});
}

TEST_F(TrackingCameraTest, ARelocationGlidesWithoutFollowingThenRestoresTheFollowBeforeCallingBack) {
  PlaceGoat(10, 2);
  tracking->SetTarget(&goat.Object->GetTransform(), true);
  std::vector<bool> followWhenRested;
  // Reads the flag at the moment of the call, which proves that the follow is restored first and
  // the callback runs second.
  tracking->Relocate(0.5f, [&] { followWhenRested.push_back(tracking->FollowTarget); });
  EXPECT_FALSE(tracking->FollowTarget);

  const Vector3 ideal{10 + Ahead, 2, RigZ};
  world.Step(0.25);  // half the time of an ease-in-out: half the way
  ExpectNear(RigPosition(), Vector3::Lerp({0, 0, RigZ}, ideal, 0.5f));
  EXPECT_FALSE(tracking->FollowTarget);
  EXPECT_TRUE(followWhenRested.empty());

  world.Step(0.25);
  ExpectNear(RigPosition(), ideal);
  EXPECT_TRUE(tracking->FollowTarget);
  EXPECT_EQ(followWhenRested, std::vector<bool>{true});
  // No speed is left over from the glide, so the follow that resumes here starts from rest.
  EXPECT_EQ(tracking->CurrentVelocity(), Vector3{});
}

TEST_F(TrackingCameraTest, MoveToCutsAGlideShortAndDropsItsCallback) {
  PlaceGoat(10, 2);
  tracking->SetTarget(&goat.Object->GetTransform(), true);
  int rested = 0;
  tracking->Relocate(0.5f, [&] { ++rested; });
  world.Step(0.25);
  // Switched off by hand, so that finding it on after MoveTo can only come from the interrupted
  // glide.
  tracking->FollowTarget = false;  // the scene holds the camera still...
  tracking->MoveTo({-3, 1, RigZ});
  EXPECT_TRUE(tracking->FollowTarget) << "...but the glide gives back the follow it took";
  // A follow left on would pull the rig away from (-3, 1) during the second played next.
  tracking->FollowTarget = false;
  world.Play(1);
  EXPECT_EQ(RigPosition(), (Vector3{-3, 1, RigZ}));
  EXPECT_EQ(rested, 0);
}

TEST_F(TrackingCameraTest, JostlingOffSkipsShakesAndSwitchesTheKnockersOff) {
  tracking->SetJostlingEnabled(false);
  // The one switch reaches all three knockers as well as the shakes.
  for (const Knockable* k : {stomp, jump, wall}) EXPECT_FALSE(k->Active) << k->Name();
  tracking->Shake(0.5f, 0.5f);
  // Shake returns without starting a tween, so there is none to run on once jostling is allowed
  // again.
  EXPECT_FALSE(Tweens::IsTweening(*shaker));
  world.Play(0.25, 1.0 / 60);
  EXPECT_EQ(shaker->GetTransform().LocalPosition(), Vector3{});

  tracking->SetJostlingEnabled(true);
  for (const Knockable* k : {stomp, jump, wall}) EXPECT_TRUE(k->Active) << k->Name();
  tracking->Shake(0.5f, 0.5f);
  EXPECT_TRUE(Tweens::IsTweening(*shaker));
}

TEST_F(TrackingCameraTest, AShakeRunsOnRealTimeWithinItsIntensityAndEndsAtRest) {
  // Game time stands still from here, so a shake that ran on it would never move or end.
  Clock::Main().SetTimeScale(0);
  shaker->GetTransform().SetLocalPosition({0.3f, 0, 0});  // left off by a shake cut short
  tracking->Shake(0.2f, 0.5f);
  bool moved = false;
  // 29 frames of a sixtieth make about 0.483 seconds, so every sample falls inside the shake of
  // 0.5.
  for (int frame = 0; frame < 29; ++frame) {
    world.Step(1.0 / 60);
    const Vector3 p = shaker->GetTransform().LocalPosition();
    moved = moved || p != Vector3{};
    // The offset of 0.3 left from before is larger than the intensity of 0.2, so this also fails
    // if the shake adds to it instead of starting from rest.
    for (float axis : {p.x, p.y, p.z}) ASSERT_LE(std::abs(axis), 0.2f + 1e-5f) << "frame " << frame;
  }
  EXPECT_TRUE(moved);
  // Carries the time past the 0.5 seconds, after which the shaker has to be back at exactly zero.
  world.Play(0.1, 1.0 / 60);
  EXPECT_EQ(shaker->GetTransform().LocalPosition(), Vector3{});
  EXPECT_EQ(RigPosition(), (Vector3{0, 0, RigZ})) << "the rig itself never shakes";
}

struct ZoomSample {
  double at;  // seconds after the call
  float size;
  int completions;
};

// The count is taken by reference, so it shows the completions that happen while the world plays
// on in here. Samples have to be in ascending order of time.
void ExpectZoomTimeline(testing::TestWorld& world, const Camera& camera, const int& completions,
                        const std::vector<ZoomSample>& samples) {
  double now = 0;
  for (const ZoomSample& s : samples) {
    // Sample times count from the call, so only the difference to the previous sample is played.
    world.Play(s.at - now, 0.125);
    now = s.at;
    EXPECT_NEAR(camera.OrthographicSize(), s.size, 1e-5f) << "at " << s.at;
    EXPECT_EQ(completions, s.completions) << "at " << s.at;
  }
}

TEST_F(TrackingCameraTest, AZoomLogsWaitsItsDelayThenMovesTheSizeLinearly) {
  testing::LogCapture log;
  int completions = 0;
  // The delay is 0.25 and the duration 0.5. Until the delay is over the camera keeps its own 4.5
  // and doesn't jump to 8. At 0.5 half the way is done, 8 - 3 = 5, and at 0.625 three quarters, 8
  // - 4.5 = 3.5.
  tracking->Zoom(8, 2, 0.25f, 0.5f, [&] { ++completions; });
  EXPECT_TRUE(log.Contains("Zooming 8 to 2"));
  ExpectZoomTimeline(world, *camera, completions,
                     {{0.125, 4.5f, 0}, {0.5, 5, 0}, {0.625, 3.5f, 0}, {0.75, 2, 1}, {1.5, 2, 1}});
}

TEST_F(TrackingCameraTest, ZoomingInAndOutSplitsTheDurationAndCallsBackAtTheEnd) {
  testing::LogCapture log;
  int completions = 0;
  // Each half takes 0.25 seconds: from 8 to 1, then back from 1 to 8. Halfway through either one
  // the size is 4.5, and the callback waits for the end of the second.
  tracking->ZoomInAndOut(1, 8, 0.5f, 0, [&] { ++completions; });
  ExpectZoomTimeline(world, *camera, completions,
                     {{0.125, 4.5f, 0}, {0.25, 1, 0}, {0.375, 4.5f, 0}, {0.5, 8, 1}, {1, 8, 1}});
  std::vector<std::string> zooms;
  for (const auto& e : log.Entries())
    if (e.Message.starts_with("Zooming")) zooms.push_back(e.Message);
  EXPECT_EQ(zooms, (std::vector<std::string>{"Zooming 8 to 1", "Zooming 1 to 8"}));
}

TEST_F(TrackingCameraTest, ZoomSizesReadAsAPlayerWouldWriteThem) {
  testing::LogCapture log;
  // Sizes are logged without padding zeros: 4.5 and not 4.500000.
  tracking->Zoom(4.5f, 0.75f, 0, 0.25f);
  EXPECT_TRUE(log.Contains("Zooming 4.5 to 0.75"));
}

TEST_F(TrackingCameraTest, WithoutACameraAZoomWarnsAndStillCallsBack) {
  tracking->Camera = nullptr;
  testing::LogCapture log;
  int completions = 0;
  // The callback runs before Zoom returns, so a caller waiting for the end of the zoom goes on
  // even without a camera.
  tracking->Zoom(8, 1, 0, 0.2f, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(log.AtLeast(LogLevel::Warning).empty());
}

}  // namespace
}  // namespace hopscape
