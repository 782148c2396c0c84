/*
 * Plays timelines of tweens, intervals and callbacks in simulated time and checks where the values
 * stand and which callbacks ran. A sequence is first filled by appending, joining or inserting
 * entries; then time moves on, and the transform, the material and the trace are read. Entries
 * have to go in before the sequence starts, and a tween has to be added before it starts by
 * itself. Further tests cover loops, kills, lost targets, nesting and delays.
 */
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/tween/Tweens.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class SequenceTest : public testing::WorldTest {
 protected:
  GameObject& goat = GameObject::Create("goat");
  Transform& t = goat.GetTransform();
  std::vector<std::string> trace;

  void Play(double seconds) { world.Play(seconds); }

  // The linear ease makes the position proportional to time, so expected values follow from simple
  // fractions.
  Tween Move(float x, float seconds) { return Tweens::MoveLocal(t, {x, 0, 0}, seconds).SetEase(Ease::Linear); }
  TweenCallback Note(std::string what) {
    // Captures the fixture as well as the text, so the callback must not run after the fixture is
    // gone.
    return [this, what = std::move(what)] { trace.push_back(what); };
  }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceEntriesInTime) {
  Material& m = Material::Create("glow");
  Sequence seq = Sequence::Create();
  seq.Append(Move(1, 1))                                                         // 0 .. 1
      .Join(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))                 // 0 .. 0.5
      .AppendInterval(0.5f)                                                      // .. 1.5
      .AppendCallback(Note("callback"))                                          // 1.5
      .Insert(0.25f, Tweens::MaterialFloat(m, "_Glow", 1, 0.5f).SetEase(Ease::Linear))  // 0.25 .. 0.75
      .Append(Move(3, 1))                                                        // 1.5 .. 2.5
      .OnComplete(Note("complete"));
  // The appended parts add up to 1 + 0.5 + 1 = 2.5. The callback takes no time, and the joined and
  // inserted tweens end before the timeline does.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

  Play(0.5);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
  EXPECT_EQ(t.LocalScale().x, 2);
  // Inserted at 0.25 with a length of 0.5, so it is (0.5 - 0.25) / 0.5 = half done.
  EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.5f);
  Play(0.5);
  EXPECT_EQ(t.LocalPosition().x, 1);
  EXPECT_EQ(m.GetFloat("_Glow"), 1);
  EXPECT_TRUE(trace.empty());
  Play(0.5);
  EXPECT_EQ(trace, (std::vector<std::string>{"callback"}));
  EXPECT_EQ(t.LocalPosition().x, 1) << "the second move starts where the first ended";
  Play(0.5);
  // Halfway from 1 to 3, which shows that the second move read its start when its turn came and
  // not when it was made.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 2);
  Play(0.5);
  EXPECT_EQ(t.LocalPosition().x, 3);
  EXPECT_EQ(trace, (std::vector<std::string>{"callback", "complete"}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(goat)) << "its children ended with it";
}

TEST_F(SequenceTest, LoopsRestartFromTheFirstStartOrPlayBackward) {
  struct Case {
    const char* name;
    LoopType type;
    float x[5];  // after 0.5, 1.5, 2.5, 3.5 and 4 s
    float scale[5];
    // The callback sits at the very end of the 2 s timeline. Restart reaches that end in both
    // runs, while yoyo turns round there and counts it once.
    int callbacks;
  } cases[] = {
      // A restart puts the later child (the scale) back to its start too.
      {"restart", LoopType::Restart, {0.5f, 1, 0.5f, 1, 1}, {1, 1.5f, 1, 1.5f, 2}, 2},
      {"yoyo", LoopType::Yoyo, {0.5f, 1, 1, 0.5f, 0}, {1, 1.5f, 1.5f, 1, 1}, 1},
  };
  for (const auto& c : cases) {
    // A tween starts from the current value, so what the previous case left behind would shift the
    // expected numbers.
    t.SetLocalPosition({});
    t.SetLocalScale({1, 1, 1});
    int callbacks = 0;
    Sequence seq = Sequence::Create()
                       .Append(Move(1, 1))
                       .Append(Tweens::Scale(t, 2.0f, 1).SetEase(Ease::Linear))
                       .AppendCallback([&callbacks] { ++callbacks; })
                       .SetLoops(2, c.type);
    const double steps[] = {0.5, 1, 1, 1, 0.5};
    for (int i = 0; i < 5; ++i) {
      // At 2.5 s the second run is 0.5 s old. Restart shows the timeline at 0.5, so x is 0.5 and
      // the scale 1; yoyo shows it at 2 - 0.5 = 1.5, so x is 1 and the scale 1.5.
      Play(steps[i]);
      EXPECT_FLOAT_EQ(t.LocalPosition().x, c.x[i]) << c.name << " step " << i;
      EXPECT_FLOAT_EQ(t.LocalScale().x, c.scale[i]) << c.name << " step " << i;
    }
    EXPECT_EQ(callbacks, c.callbacks) << c.name;
    EXPECT_FALSE(seq.IsActive()) << c.name;
  }
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildrenOrCompletesTheWholeTimeline) {
  for (bool complete : {false, true}) {
    t.SetLocalPosition({});
    trace.clear();
    // Each tween joins the sequence as it is made: the second move would stop a first one
    // that was still on its own.
    Sequence seq = Sequence::Create();
    Tween first = Move(1, 1).OnKill(Note("first.kill"));
    seq.Append(first);
    Tween second = Move(2, 1).OnStart(Note("second.start")).OnKill(Note("second.kill"));
    seq.Append(second).AppendCallback(Note("callback")).OnComplete(Note("complete")).OnKill(Note("kill"));
    Play(0.5);
    seq.Kill(complete);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    if (complete) {
      EXPECT_EQ(t.LocalPosition().x, 2);
      // Completing plays the rest of the timeline in order, so the second move still starts and
      // the callback still runs. The kill notes come after "complete", the children's before the
      // sequence's own.
      EXPECT_EQ(trace, (std::vector<std::string>{"second.start", "callback", "complete", "first.kill", "second.kill",
                                                 "kill"}));
    } else {
      EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
      // Without completing, the second move never starts but still gets its kill note, and the
      // position stays where it was.
      EXPECT_EQ(trace, (std::vector<std::string>{"first.kill", "second.kill", "kill"}));
    }
  }
}

TEST_F(SequenceTest, ChildrenAreSparedByTheKindRuleAndOutliveTheirTargetsQuietly) {
  auto& doomed = GameObject::Create("doomed");
  Tween child = Move(1, 1);
  Tween lost = Tweens::Scale(doomed.GetTransform(), 2.0f, 1).OnKill(Note("lost.kill"));
  Sequence seq = Sequence::Create().Append(child).Join(lost).AppendCallback(Note("callback"));
  Tween standalone = Tweens::MoveLocal(t, {5, 0, 0}, 3);
  EXPECT_TRUE(child.IsActive()) << "a sequence's child is not stopped by a tween of its kind";
  Play(0.5);
  Object::DestroyImmediate(&doomed);
  world.Step(0.25);
  world.Step(0.25);
  EXPECT_FALSE(lost.IsActive());
  // The scale lost its target halfway and went without its kill note. The timeline still ran its
  // full length, 0.5 + 0.25 + 0.25 = 1, and reached the callback.
  EXPECT_EQ(trace, (std::vector<std::string>{"callback"}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(standalone.IsActive());
}

TEST_F(SequenceTest, RefusesEntriesItCannotTake) {
  testing::LogCapture log;
  Tween started = Move(1, 1);
  // Lets the move start on its own, which is the reason Append refuses it below.
  world.Step(0.25);
  Sequence seq = Sequence::Create().Append(started);
  EXPECT_TRUE(log.Contains("has not started"));
  EXPECT_FLOAT_EQ(seq.Duration(), 0);
  Tween endless = Tweens::Scale(t, 2.0f, 0.5f).SetLoops(-1);
  seq.Append(endless);
  // An endless child would give the timeline no end and later entries no start, so it is cut to
  // one run of 0.5 s.
  EXPECT_EQ(endless.Loops(), 1);
  EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
  // This step starts the sequence itself, after which its timeline is fixed and the interval is
  // refused.
  world.Step(0.25);
  seq.AppendInterval(1);
  EXPECT_TRUE(log.Contains("has started"));
  EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
  EXPECT_TRUE(started.IsActive()) << "a refused tween plays on by itself";
}

TEST_F(SequenceTest, ANestedSequencePlaysInsideItsParent) {
  Sequence inner = Sequence::Create().Append(Move(1, 1)).AppendCallback(Note("inner"));
  Sequence outer = Sequence::Create().AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer"));
  // The inner sequence counts with its whole length: 0.5 + 1 = 1.5.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Play(0.5);
  EXPECT_EQ(t.LocalPosition().x, 0);
  Play(0.5);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
  Play(0.5);
  EXPECT_EQ(t.LocalPosition().x, 1);
  // Both callbacks fall at 1.5 s, and the nested one runs first because its sequence was appended
  // before the outer callback.
  EXPECT_EQ(trace, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, DelayTimeBaseAndTargetWorkAsForATween) {
  auto& owner = GameObject::Create("owner");
  Sequence seq = Sequence::Create().Append(Move(1, 1)).SetDelay(0.5f).SetTimeBase(TimeBase::Real).SetTarget(owner);
  Play(0.5);
  // The delay has just run out, so the move has not covered any distance yet.
  EXPECT_EQ(t.LocalPosition().x, 0);
  Clock::Main().SetTimeScale(0);
  world.Step(0.5);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f) << "real time runs on while the game is paused";
  // The sequence's target is owner although its move acts on goat, so ending owner's tweens must
  // also free goat.
  Tweens::KillTweensOf(owner);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(goat));

  Sequence second = Sequence::Create().Append(Move(2, 1)).SetTarget(owner).OnKill(Note("kill"));
  Object::DestroyImmediate(&owner);
  // The time scale is still 0 here, yet this step has to notice the destroyed target and end the
  // sequence.
  world.Step(0.25);
  EXPECT_FALSE(second.IsActive());
  EXPECT_TRUE(trace.empty()) << "a destroyed target ends the sequence silently";
}

}  // namespace
}  // namespace hopscape
