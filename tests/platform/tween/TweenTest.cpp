/*
 * Checks what a tween does from its start to its end: delay, start value, easing, loops, time
 * base, callbacks, awaiting, and the helpers for positions, rotations, scales, shakes, paths,
 * materials and getter-setter pairs. Most tests start a tween on the goat's transform, step the
 * world by known times and compare the property with a value worked out by hand, mostly with a
 * linear ease so that progress equals elapsed time. The usual order of callbacks is start,
 * updates, complete, kill, and a tween that is merely stopped skips complete. Tween objects are
 * handles, so the tween runs on without them.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "support/VectorExpect.h"

namespace hopscape {
namespace {

// Stands in for the components later helpers will tween through getters and setters.
class Lens : public Component {
 public:
  // Starts at 5, so a tween to 1 stands at 3 halfway.
  float Size = 5;
  Vector2 Offset;
  Color Tint = Color::White();
};

using testing::ExpectNear;

class TweenTest : public testing::WorldTest {
 protected:
  // The base class has set up the world by the time this runs, and t below must stay after it
  // because it is taken from the goat.
  GameObject& goat = GameObject::Create("goat");
  Transform& t = goat.GetTransform();
  std::vector<std::string> trace;

  // Covers the whole time asked for, whereas one long Step is cut to a third of a second of game
  // time.
  void Play(double seconds) { world.Play(seconds); }

  // Records the tween's callbacks into `trace` as "<label>.<callback>".
  Tween& Traced(Tween& tween, const char* label) {
    // The label is kept as a bare pointer and read when a callback runs, so pass a string literal.
    auto note = [this, label](const char* what) { trace.push_back(std::string(label) + "." + what); };
    return tween.OnStart([note] { note("start"); })
        .OnComplete([note] { note("complete"); })
        .OnKill([note] { note("kill"); });
  }
};

TEST_F(TweenTest, NothingChangesBeforeTheDelayAndTheStartValueIsTakenWhenItEnds) {
  Tween move = Tweens::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Traced(move, "move");
  world.Step(0.25);
  EXPECT_EQ(t.LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_FALSE(move.HasStarted());
  EXPECT_EQ(move.Elapsed(), 0);

  t.SetLocalPosition({4, 0, 0});  // moved by someone else while the tween waits
  // The delay of 0.5 s is used up exactly here, so the tween starts with no progress and takes 4
  // as its start value.
  world.Step(0.25);
  EXPECT_TRUE(move.HasStarted());
  EXPECT_EQ(t.LocalPosition().x, 4);
  EXPECT_EQ(trace, (std::vector<std::string>{"move.start"}));

  Play(0.5);
  // Halfway from 4 to 10, not from the 0 at which the tween was created.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 7);
  EXPECT_FLOAT_EQ(move.Elapsed(), 0.5f);
  Play(0.5);
  EXPECT_EQ(t.LocalPosition().x, 10) << "the end value is exact";
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(trace, (std::vector<std::string>{"move.start", "move.complete", "move.kill"}));
}

TEST_F(TweenTest, AGivenStartValueIsWrittenAtTheStartAndNotBefore) {
  t.SetLocalScale({3, 3, 3});
  Tweens::Scale(t, 1.0f, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetFrom(Vector3{5, 5, 5});
  world.Step(0.25);
  // Still the scale set by hand, neither the given start of 5 nor anything on the way to 1.
  EXPECT_EQ(t.LocalScale().x, 3);
  Play(0.5);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 4);  // a quarter of the way from 5 to 1
}

TEST_F(TweenTest, TheEaseShapesTheProgress) {
  // Its keys all have flat tangents, so a quarter of the way in it stands at half its height.
  const EaseCurve hill{{0, 0}, {0.5f, 1}, {1, 0}};
  struct Case {
    const char* name;
    Ease ease;
    const EaseCurve* curve;
    float atQuarter;
  } cases[] = {
      {"Linear", Ease::Linear, nullptr, 0.25f},
      {"OutQuad", Ease::OutQuad, nullptr, 0.4375f},
      {"InCubic", Ease::InCubic, nullptr, 0.015625f},
      {"curve", Ease::Linear, &hill, 0.5f},
  };
  for (const auto& c : cases) {
    // The tween takes its start value from the target, so each case has to begin at the origin.
    t.SetLocalPosition({});
    Tween move = Tweens::MoveLocal(t, {8, 0, 0}, 1).SetEase(c.ease);
    // Set after the ease, so the curve is the one that counts.
    if (c.curve) move.SetEase(*c.curve);
    world.Step(0.25);
    EXPECT_NEAR(t.LocalPosition().x, 8 * c.atQuarter, 1e-5f) << c.name;
    move.Kill();
  }
  t.SetLocalPosition({});
  // The handle is dropped at once, yet the tween runs on and is checked below.
  EXPECT_EQ(Tweens::MoveLocal(t, {1, 0, 0}, 1).Duration(), 1.0f);
  Play(0.5);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, EaseAt(DEFAULT_EASE, 0.5f)) << "the default ease";
}

// Each loop lasts one second, and with Yoyo every second loop runs backwards. Two Yoyo loops
// therefore end at the start value, three at the end value. After 3.25 s the fourth loop is a
// quarter of the way back, at 7.5, and 96 s later, an even number of loops, it is there again.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<std::pair<double, float>> stepsAndX;  // step, then the x expected after it
    bool activeAtEnd;
  } cases[] = {
      {"restart twice", 2, LoopType::Restart, {{0.5, 5}, {0.75, 2.5f}, {0.75, 10}}, false},
      {"yoyo twice", 2, LoopType::Yoyo, {{0.5, 5}, {0.75, 7.5f}, {0.75, 0}}, false},
      {"yoyo three times", 3, LoopType::Yoyo, {{1.25, 7.5f}, {1.75, 10}}, false},
      {"endless yoyo", -1, LoopType::Yoyo, {{3.25, 7.5f}, {96, 7.5f}}, true},
      {"endless restart", -1, LoopType::Restart, {{2.25, 2.5f}}, true},
  };
  for (const auto& c : cases) {
    t.SetLocalPosition({});
    int completions = 0;
    Tween move = Tweens::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completions;
    });
    for (const auto& [step, x] : c.stepsAndX) {
      Play(step);
      EXPECT_NEAR(t.LocalPosition().x, x, 1e-4f) << c.name;
    }
    EXPECT_EQ(move.IsActive(), c.activeAtEnd) << c.name;
    // Completion is reported once for the whole tween, not once per loop, and never for an endless
    // one.
    EXPECT_EQ(completions, c.activeAtEnd ? 0 : 1) << c.name;
    // Ends the endless cases, whose callback refers to a counter that goes with this pass.
    move.Kill();
  }
}

TEST_F(TweenTest, GameTimeTweensStandStillAtTimeScaleZeroWhileRealTimeOnesGoOn) {
  auto& other = GameObject::Create("hud").GetTransform();
  Tweens::MoveLocal(t, {1, 0, 0}, 1).SetEase(Ease::Linear);
  Tweens::MoveLocal(other, {1, 0, 0}, 1).SetEase(Ease::Linear).SetTimeBase(TimeBase::Real);
  world.Step(0.25);
  Clock::Main().SetTimeScale(0);
  world.Step(0.25);
  world.Step(0.25);
  // The two frames at scale zero added nothing here, while the real-time tween below counted all
  // three.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(other.LocalPosition().x, 0.75f);

  Clock::Main().SetTimeScale(0.5);
  world.Step(0.25);
  // At half speed the frame of 0.25 s adds 0.125.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.375f);
  EXPECT_FLOAT_EQ(other.LocalPosition().x, 1);
  Clock::Main().SetTimeScale(1);
  world.Step(0.5);  // a long frame advances game time by a third of a second at most
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.375f + 1.0f / 3);
}

TEST_F(TweenTest, StartingATweenStopsTheRunningOneOfItsKindOnItsTargetOnly) {
  auto& rival = GameObject::Create("rival").GetTransform();
  Material& skin = Material::Create("skin");
  // Kept in variables so that zoom and zoomAgain are given the very same pair, while pan uses
  // another pair on the same lens.
  auto size = [](Lens& l) { return l.Size; };
  auto setSize = [](Lens& l, float s) { l.Size = s; };
  auto offset = [](Lens& l) { return l.Offset; };
  auto setOffset = [](Lens& l, Vector2 o) { l.Offset = o; };
  Lens& lens = goat.AddComponent<Lens>();

  Tween move = Tweens::MoveLocal(t, {1, 0, 0}, 1);
  Traced(move, "move");
  Tween scale = Tweens::Scale(t, 2.0f, 1);
  // Moving in world space and moving in local space count as different kinds, so neither stops the
  // other.
  Tween worldMove = Tweens::Move(t, {5, 0, 0}, 1);
  Tween rivalMove = Tweens::MoveLocal(rival, {1, 0, 0}, 1);
  Tween tint = Tweens::MaterialFloat(skin, "_Tint", 1, 1);
  // Another property of the same material, so tintAgain leaves it running.
  Tween dissolve = Tweens::MaterialFloat(skin, "_DissolveAmount", 1, 1);
  Tween zoom = Tweens::Value(lens, size, setSize, 1.0f, 1);
  Tween pan = Tweens::Value(lens, offset, setOffset, Vector2{1, 1}, 1);

  Tween again = Tweens::MoveLocal(t, {-1, 0, 0}, 1);
  Tween tintAgain = Tweens::MaterialFloat(skin, "_Tint", 0, 1);
  Tween zoomAgain = Tweens::Value(lens, size, setSize, 9.0f, 1);

  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(trace, (std::vector<std::string>{"move.kill"})) << "stopped, not completed";
  EXPECT_FALSE(tint.IsActive());
  EXPECT_FALSE(zoom.IsActive());
  for (const Tween& running : {scale, worldMove, rivalMove, dissolve, pan, again, tintAgain, zoomAgain})
    EXPECT_TRUE(running.IsActive());
}

TEST_F(TweenTest, KillTweensOfStopsEveryTweenOfATargetOrCompletesThemInStartOrder) {
  auto& bystander = GameObject::Create("bystander").GetTransform();
  Tween scale = Tweens::Scale(t, 3.0f, 1).SetEase(Ease::Linear);
  // The delay is longer than the time played below, so this tween is still waiting when it is
  // completed.
  Tween move = Tweens::MoveLocal(t, {4, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(5);
  Tween spin = Tweens::RotateZ(t, 90, 1);
  Tween other = Tweens::MoveLocal(bystander, {1, 0, 0}, 1);
  Traced(scale, "scale");
  Traced(move, "move");
  Play(0.5);

  Tweens::KillTweensOf(t, TweenKind::Rotation);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_TRUE(scale.IsActive());

  // A tween started by one of the completions lives on.
  Tween next;
  // Replaces the callback set by Traced, which is why it has to write the trace entry itself.
  scale.OnComplete([&] {
    trace.push_back("scale.complete");
    // It belongs to the same target and is started in the middle of the kill, so the kill must
    // cover only the tweens that were there when it began.
    next = Tweens::Scale(t, 1.0f, 1);
  });
  // Given the object instead of its transform, this still reaches the transform's tweens.
  Tweens::KillTweensOf(goat, /*complete=*/true);
  EXPECT_EQ(t.LocalScale().x, 3);
  EXPECT_EQ(t.LocalPosition().x, 4) << "a waiting tween jumps to its end too";
  // Completing a waiting tween starts it first, so its start callback is not skipped.
  EXPECT_EQ(trace, (std::vector<std::string>{"scale.start", "scale.complete", "scale.kill", "move.start",
                                             "move.complete", "move.kill"}));
  EXPECT_TRUE(next.IsActive());
  EXPECT_TRUE(other.IsActive());
  EXPECT_TRUE(Tweens::IsTweening(goat));

  trace.clear();
  Traced(next, "next");
  Tweens::KillTweensOf(t);
  EXPECT_EQ(trace, (std::vector<std::string>{"next.kill"}));
  EXPECT_EQ(t.LocalScale().x, 3) << "killed without completing: left where it was";
  EXPECT_FALSE(Tweens::IsTweening(goat));
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
  auto& doomed = GameObject::Create("doomed");
  Material& glow = Material::Create("glow");
  Tween move = Tweens::MoveLocal(doomed.GetTransform(), {1, 0, 0}, 1);
  Tween paused = Tweens::Scale(doomed.GetTransform(), 2.0f, 1);
  // A paused tween makes no progress, but it has to end with its target all the same.
  paused.Pause();
  Tween fade = Tweens::MaterialColor(glow, "_Color", Color::Clear(), 1);
  Traced(move, "move");
  Traced(fade, "fade");
  bool resumed = false;
  // The coroutine reads its captures through this lambda object, so the lambda must stay alive
  // until the coroutine has finished.
  auto waiter = [&]() -> Task<void> {
    Task<void> done = move.AwaitCompletion();
    co_await done;
    resumed = true;
  };
  Task<void> routine = waiter();
  world.Step(0.25);
  // Drops the start entries, so that whatever is in the trace afterwards comes from the
  // destruction.
  trace.clear();

  Object::DestroyImmediate(&doomed);
  Object::DestroyImmediate(&glow);
  world.Step(0.25);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(paused.IsActive());
  EXPECT_FALSE(fade.IsActive());
  // The message is built only when the check fails, so front() is not called on an empty trace.
  EXPECT_TRUE(trace.empty()) << trace.front();
  // Runs the posted work, through which the awaiter may still have to be resumed.
  world.Drain();
  EXPECT_TRUE(resumed) << "an awaiter of the tween is not left hanging";
}

TEST_F(TweenTest, ATargetDestroyedByTheTweensOwnCallbackIsNeverTouchedAgain) {
  auto& doomed = GameObject::Create("doomed");
  Tween move = Tweens::MoveLocal(doomed.GetTransform(), {1, 0, 0}, 1);
  int updates = 0;
  move.OnUpdate([&] {
    // The target goes during the tween's own update, so the engine must look again before it
    // writes or calls anything more. The steps that follow would raise the count above 2 if it did
    // not.
    if (++updates == 2) Object::DestroyImmediate(&doomed);
  });
  for (int i = 0; i < 4; ++i) world.Step(0.1);
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, ATweenMayKillItselfFromInsideItsCallbacks) {
  struct Case {
    const char* name;
    TweenEngine::Event from;
    bool complete;
    // Killing at 0.5 s leaves the target at 4 * 0.5 = 2, while completing puts it at the full 4.
    float x;  // where it is left
    std::vector<std::string> trace;
  } cases[] = {
      {"kill in OnStart", TweenEngine::Event::Start, false, 0, {"start", "kill"}},
      {"kill in OnUpdate", TweenEngine::Event::Update, false, 2, {"start", "kill"}},
      {"complete in OnUpdate", TweenEngine::Event::Update, true, 4, {"start", "complete", "kill"}},
      {"kill in OnComplete", TweenEngine::Event::Complete, false, 4, {"start", "complete", "kill"}},
      {"complete in OnComplete", TweenEngine::Event::Complete, true, 4, {"start", "complete", "kill"}},
  };
  for (const auto& c : cases) {
    t.SetLocalPosition({});
    std::vector<std::string> seen;
    Tween move = Tweens::MoveLocal(t, {4, 0, 0}, 1).SetEase(Ease::Linear);
    const bool complete = c.complete;
    auto killer = [&move, complete] { move.Kill(complete); };
    move.OnStart([&seen] { seen.push_back("start"); })
        .OnUpdate([&seen] { seen.push_back("update"); })
        .OnComplete([&seen] { seen.push_back("complete"); })
        .OnKill([&seen] { seen.push_back("kill"); });
    auto& noted = seen;
    // Setting a callback replaces the earlier one for that event, so the start and complete
    // versions note the event again before they kill.
    switch (c.from) {
      case TweenEngine::Event::Start: move.OnStart([&noted, killer] { noted.push_back("start"); killer(); }); break;
      case TweenEngine::Event::Update:
        move.OnUpdate([&move, killer] {
          // Waits for the second frame, so that there is some progress to be left behind.
          if (move.Elapsed() >= 0.5f) killer();
        });
        break;
      default: move.OnComplete([&noted, killer] { noted.push_back("complete"); killer(); }); break;
    }
    // Steps for 1.5 s, past the tween's full second, so one that outlived its kill would show in
    // the trace or in x.
    for (int i = 0; i < 6; ++i) world.Step(0.25);
    // The number of updates is not part of the expected order, so all of them are taken out.
    std::erase(seen, "update");
    EXPECT_FALSE(move.IsActive()) << c.name;
    EXPECT_FLOAT_EQ(t.LocalPosition().x, c.x) << c.name;
    EXPECT_EQ(seen, c.trace) << c.name;
  }
}

TEST_F(TweenTest, ATweenStartedFromACallbackStartsInThatFrameFromWhereTheFirstEnded) {
  // A knock: out over 0.1 s, back over 0.2 s.
  Tween back;
  Tweens::MoveLocal(t, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
    back = Tweens::MoveLocal(t, {0, 0, 0}, 0.2f).SetEase(Ease::Linear);
  });
  world.Step(0.1);
  // The second tween has started in the frame that ended the first, but has made no progress, so x
  // is still the exact end value of 1.
  EXPECT_TRUE(back.HasStarted());
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
  world.Step(0.1);
  // 0.1 s of 0.2 s is half of the way back.
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-5f);
  world.Step(0.1);
  EXPECT_EQ(t.LocalPosition().x, 0);
  EXPECT_FALSE(back.IsActive());
}

TEST_F(TweenTest, ATweenThatHasNotStartedCanBeStartedAndGivenHalfItsDuration) {
  Tween fade = Tweens::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  world.Step(0.25);
  ASSERT_FALSE(fade.HasStarted());
  // Skips the 0.25 s of delay that are left.
  fade.StartNow();
  fade.SetDuration(fade.Duration() / 2);
  EXPECT_TRUE(fade.HasStarted());
  world.Step(0.25);
  // The duration is now 0.5 s, so this one frame covers half of it.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 5);
  world.Step(0.25);
  EXPECT_FALSE(fade.IsActive());

  // Halving a running tween keeps its progress and doubles its speed.
  t.SetLocalPosition({});
  Tween running = Tweens::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
  Play(0.5);
  running.StartNow();  // already started: nothing happens
  running.SetDuration(0.5f);
  // Progress stays at one half, so the elapsed time shrinks from 0.5 to 0.25 s along with the
  // duration.
  EXPECT_FLOAT_EQ(running.Elapsed(), 0.25f);
  world.Step(0.125);
  // (0.25 + 0.125) / 0.5 is three quarters of the way.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 7.5f);
}

TEST_F(TweenTest, PauseHoldsPlayResumesAndGotoJumpsToAMoment) {
  Tween move = Tweens::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(1);
  move.Pause();
  world.Step(0.25);
  EXPECT_FALSE(move.IsPlaying());
  move.Goto(0.5f);
  EXPECT_TRUE(move.HasStarted()) << "going to a moment skips the delay";
  // Goto writes the value at once, without waiting for a frame and although the tween is paused.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 5);
  world.Step(0.25);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 5) << "still paused";
  move.Play();
  EXPECT_TRUE(move.IsPlaying());
  world.Step(0.25);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 7.5f);
  // A jump may go backwards as well.
  move.Goto(0.1f);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
  bool completed = false;
  move.OnComplete([&] { completed = true; });
  // Beyond the duration of 1 s, so the tween goes to its end and completes within this call.
  move.Goto(3);
  EXPECT_TRUE(completed);
  EXPECT_EQ(t.LocalPosition().x, 10);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, ASlowerOrFasterTweenFollowsItsTimescale) {
  Tween move = Tweens::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetTimescale(2);
  world.Step(0.25);
  // 0.25 s at double speed is half of the duration.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 5);
  move.SetTimescale(0);
  world.Step(0.25);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 5);
}

TEST_F(TweenTest, AwaitingCompletionResumesAfterTheTweenCompletesOrIsKilled) {
  Tween grow = Tweens::Scale(t, 2.0f, 0.5f);
  Tween move = Tweens::MoveLocal(t, {1, 0, 0}, 5);
  std::vector<std::string> order;
  // The tween and the name are parameters taken by value, so each coroutine holds its own copies.
  auto waiter = [&](Tween tween, const char* name) -> Task<void> {
    Task<void> done = tween.AwaitCompletion();
    co_await done;
    order.push_back(name);
  };
  Task<void> first = waiter(grow, "grow");
  Task<void> second = waiter(move, "move");
  world.Step(0.25);
  world.Step(0.25);
  // Ends the long tween early, after grow has used up its 0.5 s, so the order below is the order
  // in which they ended.
  move.Kill();
  world.Drain();
  EXPECT_EQ(order, (std::vector<std::string>{"grow", "move"}));
  EXPECT_TRUE(Tween().AwaitCompletion().IsCompleted()) << "an inactive tween has nothing to wait for";
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndEndsExactlyWhereItStarted) {
  t.SetPosition({3, 2, 0});
  auto run = [&] {
    std::vector<Vector3> path;
    Tween shake = Tweens::ShakePosition(t, 1, {0.5f, 0.25f, 0}, 10);
    // The last point is recorded after the step that ends the shake, so path.back() is the resting
    // position.
    while (shake.IsActive()) {
      world.Step(0.05);
      path.push_back(t.Position());
    }
    return path;
  };
  EngineRandom::Seed(7);
  const std::vector<Vector3> path = run();
  float furthest = 0;
  for (const Vector3& p : path) {
    EXPECT_LE(std::fabs(p.x - 3), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(p.y - 2), 0.25f + 1e-5f);
    EXPECT_EQ(p.z, 0);
    furthest = std::max(furthest, std::fabs(p.x - 3));
  }
  // The bounds above would also hold for a target that never moved.
  EXPECT_GT(furthest, 0.1f) << "it does shake";
  EXPECT_EQ(path.back(), (Vector3{3, 2, 0}));
  // The first run ended exactly where it began, so with the same seed the second has the same
  // start and must give the same points.
  EngineRandom::Seed(7);
  EXPECT_EQ(run(), path) << "the engine's seed decides the shake";
}

TEST_F(TweenTest, APunchSwingsAwayAndEndsExactlyAtTheStartScale) {
  t.SetLocalScale({1, 1, 1});
  Tween punch = Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 1, 4);
  // Both begin at the start scale, so they change only if the punch really swings that way.
  float widest = 1;
  float narrowest = 1;
  while (punch.IsActive()) {
    // 1/32 has an exact binary value, so the steps add up to the duration without rounding.
    world.Step(1.0 / 32);
    widest = std::max(widest, t.LocalScale().x);
    narrowest = std::min(narrowest, t.LocalScale().x);
    EXPECT_EQ(t.LocalScale().z, 1);
  }
  EXPECT_GT(widest, 1.3f);
  EXPECT_LT(narrowest, 0.9f) << "it swings past the start and back";
  // The start scale of 1 plus the punch of 0.5 is the furthest it may reach.
  EXPECT_LE(widest, 1.5f);
  EXPECT_EQ(t.LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, APathPassesThroughItsPoints) {
  const std::vector<Vector3> points{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  // Four points make three pieces, so over three seconds the target reaches the next point after
  // each full second.
  Tweens::MovePath(t, points, 3).SetEase(Ease::Linear);
  for (std::size_t i = 1; i < points.size(); ++i) {
    Play(0.5);
    const Vector3 mid = t.Position();
    Play(0.5);
    ExpectNear(t.Position(), points[i]);
    // Between two points the curve leaves the straight line (it is a spline, not a polyline)...
    const Vector3 chord = (points[i - 1] + points[i]) * 0.5f;
    // Only the middle piece is checked: its chord is level at y = 2, and the curve arches above it
    // between the two lower ends.
    if (i == 2) {
      EXPECT_GT(mid.y, chord.y);
    }
  }
  // ...and it can begin wherever the target stands.
  t.SetPosition({-2, 0, 0});
  const Vector3 ahead[] = {{2, 0, 0}};
  // The target's position serves as the first point, so a single point ahead is enough, and
  // halfway from -2 to 2 is 0.
  Tweens::MovePath(t, ahead, 1, PathStart::CurrentPosition).SetEase(Ease::Linear);
  Play(0.5);
  ExpectNear(t.Position(), {0, 0, 0});
  Play(0.5);
  EXPECT_EQ(t.Position(), (Vector3{2, 0, 0}));
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessFullTurnsAreAsked) {
  t.SetEulerAngles({0, 0, 350});
  // From 350 to 10 degrees the short way is 20 degrees through 0, while the long way would be at
  // 180 halfway.
  Tweens::RotateZ(t, 10, 1).SetEase(Ease::Linear);
  Play(0.5);
  EXPECT_LT(Angle(t.Rotation(), Quaternion::Euler(0, 0, 0)), 0.01f);

  // The turn above is only halfway and would write over the angles set next.
  Tweens::KillTweensOf(t);
  t.SetLocalEulerAngles({0, 0, 0});
  // 360 degrees is the same orientation as 0, so the short way would not turn at all. With full
  // turns the halfway point is 180.
  Tweens::RotateLocal(t, {0, 0, 360}, 1, RotateMode::FullTurns).SetEase(Ease::Linear);
  Play(0.5);
  EXPECT_LT(Angle(t.LocalRotation(), Quaternion::Euler(0, 0, 180)), 0.01f);

  // An end given as an offset is a turn of that size.
  Tweens::KillTweensOf(t);
  t.SetLocalEulerAngles({0, 0, 0});
  Tweens::RotateLocal(t, {0, 0, 270}, 1).SetEase(Ease::Linear).SetRelative();
  // A third of 270 is 90 degrees. The short way to the same orientation would be a quarter turn
  // backwards, at -30 by now.
  world.Step(1.0 / 3);
  EXPECT_LT(Angle(t.LocalRotation(), Quaternion::Euler(0, 0, 90)), 0.01f);
}

TEST_F(TweenTest, MaterialAndGetterSetterTweensWriteTheirProperty) {
  Material& m = Material::Create("gem");
  m.SetColor("_Color", Color::White());
  Lens& lens = goat.AddComponent<Lens>();
  Tweens::MaterialColor(m, "_Color", Color::Clear(), 1).SetEase(Ease::Linear);
  Tweens::MaterialFloat(m, "_DissolveAmount", 1, 1).SetEase(Ease::Linear).SetFrom(0.5f);
  // Three getter-setter tweens of different fields run on this one lens without stopping each
  // other.
  Tweens::Value(lens, [](Lens& l) { return l.Size; }, [](Lens& l, float s) { l.Size = s; }, 1.0f, 1)
      .SetEase(Ease::Linear);
  Tweens::Value(lens, [](Lens& l) { return l.Tint; }, [](Lens& l, Color c) { l.Tint = c; }, Color::Black(), 1)
      .SetEase(Ease::Linear);
  Tweens::Value(lens, [](Lens& l) { return l.Offset; }, [](Lens& l, Vector2 o) { l.Offset = o; }, Vector2{2, -2}, 1)
      .SetEase(Ease::Linear)
      .SetRelative();
  Play(0.5);
  EXPECT_EQ(m.GetColor("_Color"), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(m.GetFloat("_DissolveAmount"), 0.75f);
  EXPECT_FLOAT_EQ(lens.Size, 3);
  // White and black are both opaque, so alpha stays at 1 while the other channels halve.
  EXPECT_EQ(lens.Tint, (Color{0.5f, 0.5f, 0.5f, 1}));
  // Relative to the start offset of zero, the end is (2, -2), and this is half of it.
  EXPECT_EQ(lens.Offset, (Vector2{1, -1}));
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheTweenGoesOn) {
  testing::LogCapture log;
  Tween move = Tweens::MoveLocal(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnUpdate([] {
    throw std::runtime_error("tint lost");
  });
  world.Step(0.25);
  world.Step(0.25);
  // The callback throws on each update, yet the value is written and the tween reaches its end.
  EXPECT_TRUE(log.Contains("tint lost"));
  EXPECT_EQ(t.LocalPosition().x, 1);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, AnEmptyHandleOrATweenWithoutItsPropertyDoesNothing) {
  testing::LogCapture log;
  Tween none;
  // Each setter has to hand the empty handle back for the chain to go on.
  none.SetDelay(1).SetEase(Ease::InQuad).Kill();
  EXPECT_FALSE(none.IsActive());
  Material& m = Material::Create("plain");
  TweenDef def;
  def.Target = &m;
  def.Property = TweenProperty::LocalScale;  // a material has no transform
  // A refused start gives an empty id, so nothing is left running on the material.
  EXPECT_EQ(TweenEngine::Current().Start(def), TweenId{});
  EXPECT_TRUE(log.Contains("does not have the property"));
}

}  // namespace
}  // namespace hopscape
