/*
 * Checks how an Animator plays a controller: which frame shows at which time, when transitions
 * fire, how triggers are used up, and what happens when controllers, names or the object itself
 * change. A test builds a definition, calls Start(), sets parameters or calls Play(), then
 * advances time with world.Step(), where transitions are taken and frames shown. The sprite names
 * made by Frames() let Shown() tell both the state and the frame. The first step after a start or
 * a Play() shows the state at its starting time; later steps move it on.
 */
#include "platform/render/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/AnimatorSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// Names run from prefix_0 upwards, so a sprite's name gives away its set and its index.
std::vector<SpriteHandle> Frames(const std::string& prefix, int count) {
  std::vector<SpriteHandle> frames;
  for (int i = 0; i < count; ++i) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = prefix + "_" + std::to_string(i);
    frames.push_back(std::move(sprite));
  }
  return frames;
}

// Frames are named after the state. At the default rate of 10 a frame lasts 0.1 s, which is the
// base of the times used below.
AnimatorStateDef State(std::string name, int frames, float rate = 10, bool loop = true) {
  AnimatorStateDef s{name, Frames(name, frames), rate, loop, 1};
  return s;
}

class AnimatorTest : public testing::WorldTest {
 protected:
  /// An object with a renderer and an animator playing `def`; nothing has been shown yet.
  Animator& Start(AnimatorControllerDef def) {
    // `renderer` is overwritten here, so after several calls Shown() speaks of the object started
    // last.
    auto& object = GameObject::Create("goat");
    renderer = &object.AddComponent<SpriteRenderer>();
    return object.AddComponent<Animator>(AnimatorController::Create(std::move(def)));
  }
  std::string Shown() const { return renderer->GetSprite() ? renderer->GetSprite()->Name : "(none)"; }
  SpriteRenderer* renderer = nullptr;
};

// ---- frame timing ----

struct TimingCase {
  const char* Name;
  bool Loop;
  float Speed;
  float PlayAt;                               // normalised time the state is played at
  std::vector<std::pair<double, int>> Steps;  // seconds stepped, then the frame expected
};

// Four frames at 10 per second: frame k from k / 10 s on.
const TimingCase kTimingCases[] = {
    {"frame k at k / rate, looping", true, 1, 0, {{0.1, 1}, {0.1, 2}, {0.1, 3}, {0.1, 0}, {0.1, 1}}},
    {"just short of a frame keeps the last", true, 1, 0, {{0.099, 0}, {0.002, 1}}},
    {"without looping the last frame stays", false, 1, 0, {{0.3, 3}, {0.1, 3}, {5.0, 3}}},
    {"speed 2 runs twice as fast", true, 2, 0, {{0.1, 2}, {0.1, 0}, {0.05, 1}}},
    {"speed 0 holds the frame", true, 0, 0, {{0.1, 0}, {10.0, 0}}},
    {"playing at a normalised time", true, 1, 0.5f, {{0, 2}, {0.1, 3}, {0.1, 0}}},
    {"a normalised time past the end", false, 1, 2.5f, {{0, 3}}},
};

TEST_F(AnimatorTest, ShowsFramesAtTheStatesRate) {
  for (const TimingCase& c : kTimingCases) {
    // Run is not the default state, so it is Play() that brings it up and sets its starting time.
    Animator& animator = Start({"goat", {State("Idle", 1), State("Run", 4, 10, c.Loop)}, "Idle", {}, {}});
    world.Step();
    animator.SetSpeed(c.Speed);
    // The starting time counts in plays: 0.5 of four frames is frame 2, and 2.5 without looping is
    // past the end and holds frame 3.
    animator.Play("Run", -1, c.PlayAt);
    world.Step(0);  // the state is shown at its start time first
    for (const auto& [seconds, frame] : c.Steps) {
      // A case with 0 seconds looks at the frame shown by the step above, without moving time on.
      if (seconds > 0) world.Step(seconds);
      EXPECT_EQ(animator.CurrentFrameIndex(), frame) << c.Name << " after " << seconds;
      EXPECT_EQ(Shown(), "Run_" + std::to_string(frame)) << c.Name;
    }
    Object::DestroyImmediate(&animator.GetGameObject());
  }
}

TEST_F(AnimatorTest, HeadlessStepsReachFrameBoundariesExactly) {
  Animator& animator = Start({"goat", {State("Run", 12, 12)}, "", {}, {}});
  // Shows frame 0 at time 0, so that the loop below starts on an exact boundary.
  world.Frames(1);
  for (int k = 1; k <= 24; ++k) {
    // The steps add up from 1/60 s pieces that have no exact binary form. A sum a hair short of
    // k/12 s would still show the previous frame, which this loop would catch at one of its 24
    // boundaries.
    world.Frames(5);  // 5 / 60 s = one frame at 12 per second
    ASSERT_EQ(animator.CurrentFrameIndex(), k % 12) << "frame " << k;
  }
  EXPECT_NEAR(animator.NormalizedTime(), 2.0, 1e-6);
}

TEST_F(AnimatorTest, NormalizedTimeCountsPlaysEvenWhileHoldingTheLastFrame) {
  Animator& animator = Start({"goat", {State("Landing", 4, 10, false)}, "", {}, {}});
  world.Step();
  world.Step(0.3);
  world.Step(0.3);
  // 0.6 s of a state that lasts 0.4 s is 1.5 plays: time goes on counting although the picture
  // stands still.
  EXPECT_NEAR(animator.NormalizedTime(), 1.5, 1e-6);
  EXPECT_EQ(animator.CurrentFrameIndex(), 3);
}

TEST_F(AnimatorTest, UnscaledAnimatorsPlayWhileTheGameIsPaused) {
  Animator& paused = Start({"goat", {State("Run", 4)}, "", {}, {}});
  // Shares the controller with the paused animator, so the update mode is the difference between
  // the two.
  Animator& menu = GameObject::Create("avatar").AddComponent<Animator>(paused.Controller());
  menu.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  world.Step();
  Clock::Main().SetTimeScale(0);
  world.Step(0.2);
  EXPECT_EQ(paused.CurrentFrameIndex(), 0);
  // 0.2 s of real time at 10 frames per second is frame 2, while the scaled animator got no time
  // at all.
  EXPECT_EQ(menu.CurrentFrameIndex(), 2);
}

// ---- transitions ----

AnimatorControllerDef Goat() {
  // The definition most transition tests start from. Idle comes first and is the default state. No
  // transition leads back to it, so tests return there with Play().
  AnimatorControllerDef def;
  def.Name = "Goat";
  def.States = {
      State("Idle", 2),  State("Running", 4), State("Airborne", 2), State("Falling", 2), State("Landing", 3, 10, false),
      State("Drain", 2), State("Meme", 2)};
  // The defaults keep things quiet at the start: with Grounded true, Running does not leave for
  // Airborne, and with Lives at 3 the any-state transition to Meme does not fire.
  def.Parameters = {AnimatorParameterDef::Bool("Running"), AnimatorParameterDef::Bool("Grounded", true),
                    AnimatorParameterDef::Float("ySpeed"), AnimatorParameterDef::Trigger("Drain"),
                    AnimatorParameterDef::Int("Lives", 3)};
  using C = AnimatorCondition;
  def.Transitions = {
      {"Idle", "Running", {C::IsTrue("Running")}},
      {"Running", "Airborne", {C::IsFalse("Grounded")}},
      {"Airborne", "Falling", {C::Less("ySpeed", 0)}},
      {"Falling", "Landing", {C::IsTrue("Grounded")}},
      {"Landing", "Running", {}, 1.0f},  // once the landing has played through
      {"", "Drain", {C::Triggered("Drain")}},
      {"", "Meme", {C::Equals("Lives", 0)}},
  };
  return def;
}

TEST_F(AnimatorTest, BoolAndFloatConditionsMoveBetweenStates) {
  Animator& goat = Start(Goat());
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Idle");
  EXPECT_EQ(Shown(), "Idle_0");

  goat.SetBool("Running", true);
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Running");
  EXPECT_EQ(Shown(), "Running_0") << "the new state shows its first frame in the frame it is entered";
  // The step that takes the transition adds none of its time to the new state.
  EXPECT_FLOAT_EQ(goat.NormalizedTime(), 0);

  goat.SetBool("Grounded", false);
  goat.SetFloat("ySpeed", 4);
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Airborne");
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Airborne") << "ySpeed 4 is not below 0";
  goat.SetFloat("ySpeed", 0);
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Airborne") << "Less is strict";
  goat.SetFloat("ySpeed", -0.5f);
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Falling");
  EXPECT_FLOAT_EQ(goat.GetFloat("ySpeed"), -0.5f);
}

TEST_F(AnimatorTest, ParametersSetByIndexActAsByNameAndRefuseTheWrongType) {
  Animator& goat = Start(Goat());
  const AnimatorController& c = *goat.Controller();
  world.Step();
  goat.SetBoolAt(c.ParameterIndex("Running"), true);
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Running");
  goat.SetBoolAt(c.ParameterIndex("Grounded"), false);
  goat.SetFloatAt(c.ParameterIndex("ySpeed"), -0.5f);
  EXPECT_FLOAT_EQ(goat.GetFloat("ySpeed"), -0.5f);

  testing::LogCapture log;
  // Writing 0 must not turn the bool off either, which the GetBool below confirms.
  goat.SetFloatAt(c.ParameterIndex("Running"), 0);  // a bool, not a float
  // The two indices just outside the list. -1 is also what ParameterIndex returns for a name it
  // does not know, so passing such a result on is harmless.
  goat.SetBoolAt(-1, false);
  goat.SetBoolAt(static_cast<int>(c.Parameters().size()), false);
  EXPECT_TRUE(goat.GetBool("Running"));
  const auto warnings = log.AtLeast(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u) << "the wrong type is warned about as by name; an index it lacks is ignored";
  EXPECT_NE(warnings[0].find("Running"), std::string::npos);
}

TEST_F(AnimatorTest, OneTransitionPerFrame) {
  Animator& goat = Start(Goat());
  world.Step();
  goat.SetBool("Running", true);
  goat.SetBool("Grounded", false);  // Running -> Airborne holds at once too
  // Both conditions hold before this step, so stopping in Running shows that the next transition
  // waits for a frame of its own.
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Running");
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Airborne");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
  Animator& gem = Start(Goat());
  world.Step();
  gem.SetTrigger("Drain");
  gem.SetTrigger("Drain");  // twice before a frame is still once
  // A pending trigger reads as true through GetBool until a transition uses it up.
  EXPECT_TRUE(gem.GetBool("Drain"));
  world.Step();
  EXPECT_EQ(gem.CurrentStateName(), "Drain");
  EXPECT_FALSE(gem.GetBool("Drain"));

  gem.Play("Idle");
  // Two steps give a trigger left over by mistake the chance to fire: Drain can be entered from
  // any state, so it would show at once.
  world.Step();
  world.Step();
  EXPECT_EQ(gem.CurrentStateName(), "Idle") << "a consumed trigger does not fire again";

  gem.SetTrigger("Drain");
  gem.ResetTrigger("Drain");
  world.Step();
  EXPECT_EQ(gem.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnUnconsumedTriggerWaitsForATransitionThatTestsIt) {
  AnimatorControllerDef def = Goat();
  // Replaces the whole list, so that Drain can be reached from Running alone and nothing in Idle
  // tests the trigger.
  def.Transitions = {{"Running", "Drain", {AnimatorCondition::Triggered("Drain")}},
                     {"Idle", "Running", {AnimatorCondition::IsTrue("Running")}}};
  Animator& gem = Start(std::move(def));
  world.Step();
  gem.SetTrigger("Drain");
  world.Step();
  EXPECT_EQ(gem.CurrentStateName(), "Idle");
  EXPECT_TRUE(gem.GetBool("Drain"));
  gem.SetBool("Running", true);
  // The first step goes from Idle to Running. The second finds the trigger still set, goes on to
  // Drain and uses it up.
  world.Step();
  world.Step();
  EXPECT_EQ(gem.CurrentStateName(), "Drain");
  EXPECT_FALSE(gem.GetBool("Drain"));
}

TEST_F(AnimatorTest, AnyStateTransitionsFireFromEveryStateButNotIntoThemselves) {
  Animator& goat = Start(Goat());
  // Meme is among the starting states on purpose: there the transition would lead into the state
  // itself.
  for (const char* from : {"Idle", "Running", "Landing", "Meme"}) {
    goat.Play(from);
    goat.SetInteger("Lives", 0);
    world.Step();
    EXPECT_EQ(goat.CurrentStateName(), "Meme") << "from " << from;
    // Back to 3, so that the condition is off until the next state has been chosen.
    goat.SetInteger("Lives", 3);
  }
  goat.SetInteger("Lives", 0);
  // The condition stays true throughout. At 0.15 s Meme shows frame 1; a restart would have put it
  // back to frame 0.
  world.Step(0.15);
  EXPECT_EQ(goat.CurrentFrameIndex(), 1) << "Meme is not restarted by its own any-state transition";
}

TEST_F(AnimatorTest, AnyStateTransitionsComeBeforeTheStatesOwn) {
  Animator& goat = Start(Goat());
  world.Step();
  goat.SetBool("Running", true);
  goat.SetTrigger("Drain");
  // Idle to Running and any state to Drain both hold now. One transition is taken per frame, so
  // the state reached tells which was tried first.
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Drain");
}

TEST_F(AnimatorTest, AnAnyStateTransitionIntoItselfRestartsWhenAllowed) {
  AnimatorControllerDef def = Goat();
  // The final true is what allows a transition into the state that is already playing.
  def.Transitions = {{"", "Running", {AnimatorCondition::Triggered("Drain")}, std::nullopt, 0, true}};
  Animator& goat = Start(std::move(def));
  goat.Play("Running");
  world.Step();
  world.Step(0.25);
  EXPECT_EQ(goat.CurrentFrameIndex(), 2);
  goat.SetTrigger("Drain");
  // Without a restart the state would be at 0.25 + 0.05 = 0.3 s and show frame 3, so frame 0
  // proves that it began again.
  world.Step(0.05);
  EXPECT_EQ(goat.CurrentStateName(), "Running");
  EXPECT_EQ(goat.CurrentFrameIndex(), 0);
}

TEST_F(AnimatorTest, ANonLoopingStateLeavesAtItsExitTime) {
  Animator& goat = Start(Goat());
  goat.Play("Landing");  // three frames at 10 per second: 0.3 s
  world.Step();
  world.Step(0.2);
  EXPECT_EQ(goat.CurrentStateName(), "Landing");
  // Brings the state to exactly 0.3 s. Reaching the exit time is enough; it need not be passed.
  world.Step(0.1);
  EXPECT_EQ(goat.CurrentStateName(), "Running") << "exit time 1 is the end of the landing";
  EXPECT_EQ(Shown(), "Running_0");
}

TEST_F(AnimatorTest, ALoopingStatesExitTimeComesRoundEveryLoop) {
  AnimatorControllerDef def = Goat();
  // Idle: two frames at 10 per second, so one loop is 0.2 s and exit time 0.5 is 0.1 s into it.
  def.Transitions = {{"Idle", "Running", {AnimatorCondition::IsTrue("Running")}, 0.5f}};
  Animator& goat = Start(std::move(def));
  world.Step();
  goat.SetBool("Running", true);
  world.Step(0.05);
  EXPECT_EQ(goat.CurrentStateName(), "Idle") << "before the exit time";
  world.Step(0.05);
  EXPECT_EQ(goat.CurrentStateName(), "Running") << "at the exit time";

  goat.SetBool("Running", false);
  goat.Play("Idle");
  world.Step();
  world.Step(0.15);  // past the exit time with the condition off
  // An exit time that went by with the condition off is not made up for. The state was at 0.75
  // plays when the condition came on, so it waits for the pass at 1.5.
  goat.SetBool("Running", true);
  world.Step(0.1);  // 1.25 plays: the next pass at 1.5 has not come
  EXPECT_EQ(goat.CurrentStateName(), "Idle");
  world.Step(0.05);  // 1.5
  EXPECT_EQ(goat.CurrentStateName(), "Running");
}

TEST_F(AnimatorTest, AFrameThatPassesALoopsExitTimeFiresIt) {
  AnimatorControllerDef def = Goat();
  def.Transitions = {{"Idle", "Running", {AnimatorCondition::IsTrue("Running")}, 0.5f}};
  Animator& goat = Start(std::move(def));
  // Starts beyond this loop's exit time of 0.5, so the next one is due at 1.5.
  goat.Play("Idle", -1, 0.75f);
  world.Step();
  goat.SetBool("Running", true);
  world.Step(0.1);  // 0.75 -> 1.25: passes no 0.5 + k
  EXPECT_EQ(goat.CurrentStateName(), "Idle");
  // The step is one whole loop long, so the place within the loop is 0.25 before and after it.
  // Comparing just those places would miss the exit time in between.
  world.Step(0.2);  // 1.25 -> 2.25 passes 1.5
  EXPECT_EQ(goat.CurrentStateName(), "Running");
}

// ---- controllers, overrides, names ----

TEST_F(AnimatorTest, AnOverrideSwapsFramesAndKeepsThePlayGoing) {
  AnimatorControllerDef def;
  def.Name = "Gem";
  def.States = {State("Spin", 4), State("Drain", 2, 10, false)};
  def.Parameters = {AnimatorParameterDef::Trigger("Drain"), AnimatorParameterDef::Float("ShineOffset")};
  def.Transitions = {{"Spin", "Drain", {AnimatorCondition::Triggered("Drain")}}};
  Animator& gem = Start(std::move(def));
  const auto base = gem.Controller();
  // No rate is given for Spin, so the base's rate of 10 stays and the two skins keep the same
  // timing.
  const auto skin = AnimatorController::Override(base, {"Ruby", {{"Spin", Frames("Ruby", 4), std::nullopt}}});
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->Base(), base);

  world.Step();
  world.Step(0.2);
  gem.SetFloat("ShineOffset", 0.7f);
  gem.SetController(skin);
  EXPECT_EQ(gem.CurrentStateName(), "Spin");
  EXPECT_FLOAT_EQ(gem.GetFloat("ShineOffset"), 0.7f);
  // Time goes on from 0.2 s to 0.3 s, which is frame 3. A play restarted by the new controller
  // would show an earlier one.
  world.Step(0.1);
  EXPECT_EQ(Shown(), "Ruby_3") << "the skin's frame at the same time";

  gem.SetTrigger("Drain");
  world.Step();
  EXPECT_EQ(Shown(), "Drain_0") << "states the skin leaves alone keep the base frames";
  EXPECT_EQ(base->States()[0].Frames[0]->Name, "Spin_0") << "the base is unchanged";

  // Another animator on the base controller is not affected.
  Animator& other = GameObject::Create("gem 2").AddComponent<Animator>(base);
  auto& otherRenderer = other.GetGameObject().AddComponent<SpriteRenderer>();
  world.Step();
  EXPECT_EQ(otherRenderer.GetSprite()->Name, "Spin_0");
}

TEST_F(AnimatorTest, ANewControllerWithoutTheCurrentStateStartsAtItsDefault) {
  Animator& goat = Start(Goat());
  world.Step();
  goat.SetBool("Running", true);
  world.Step();
  // The default is the second state here, so landing in it shows that the named default is used
  // and not simply the first state.
  goat.SetController(AnimatorController::Create({"Other", {State("Wave", 2), State("Sit", 2)}, "Sit", {}, {}}));
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Sit");
  EXPECT_EQ(Shown(), "Sit_0");
  goat.SetController(nullptr);
  // Playing ends with the call itself, before any step.
  EXPECT_FALSE(goat.IsPlaying());
  world.Step();
  EXPECT_EQ(Shown(), "Sit_0") << "without a controller the renderer keeps its sprite";
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
  Animator& goat = Start(Goat());
  // Makes the same mistake on the same controller, to show that warnings are counted by controller
  // and not by animator.
  Animator& twin = GameObject::Create("twin").AddComponent<Animator>(goat.Controller());
  world.Step();
  testing::LogCapture log;
  // Three rounds of the same mistakes still give five warnings in all, so repeating one adds
  // nothing to the log.
  for (int i = 0; i < 3; ++i) {
    goat.Play("Flying");
    twin.Play("Flying");
    goat.SetBool("Jumping", true);
    goat.SetFloat("Running", 1);  // a bool, not a float
    goat.SetTrigger("Grounded");  // a bool, not a trigger
    goat.Play("Running", 3);
    EXPECT_FALSE(goat.GetBool("Jumping"));
  }
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Idle");
  EXPECT_FALSE(goat.GetBool("Running"));
  EXPECT_TRUE(goat.GetBool("Grounded"));
  const auto warnings = log.AtLeast(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 5u) << "one per controller and name";
  EXPECT_NE(warnings[0].find("Flying"), std::string::npos);
  EXPECT_NE(warnings[1].find("Jumping"), std::string::npos);

  // With no controller at all, setting a parameter and playing a state share a single warning: the
  // count goes from 5 to 6.
  Animator& bare = GameObject::Create("bare").AddComponent<Animator>();
  bare.SetBool("Running", true);
  bare.Play("Idle");
  world.Step();
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 6u);
  EXPECT_FALSE(bare.IsPlaying());
}

TEST_F(AnimatorTest, EnablingAgainStartsAfresh) {
  Animator& goat = Start(Goat());
  world.Step();
  goat.SetBool("Running", true);
  goat.SetInteger("Lives", 2);
  world.Step();
  EXPECT_EQ(goat.CurrentStateName(), "Running");

  goat.GetGameObject().SetActive(false);
  EXPECT_FALSE(goat.IsPlaying());
  EXPECT_EQ(goat.CurrentStateName(), "");
  goat.SetBool("Running", true);  // not playing: nothing happens
  // An animator on an inactive object is taken out of the system, not just skipped by it.
  EXPECT_EQ(AnimatorSystem::Current().Count(), 0u);

  goat.GetGameObject().SetActive(true);
  // The default state is back right away, without a step, and the parameters return to the
  // controller's defaults: Lives is 3 again, not the 2 set before.
  EXPECT_EQ(goat.CurrentStateName(), "Idle");
  EXPECT_FALSE(goat.GetBool("Running"));
  EXPECT_EQ(goat.GetInteger("Lives"), 3);
  goat.SetEnabled(false);
  // The second that passes while the animator is disabled must not be counted when it is enabled
  // again.
  world.Step(1.0);
  goat.SetEnabled(true);
  EXPECT_FLOAT_EQ(goat.NormalizedTime(), 0);
}

TEST_F(AnimatorTest, ManyAnimatorsKeepTheirOwnPlayWhenOthersStop) {
  std::vector<Animator*> gems;
  for (int i = 0; i < 5; ++i) {
    gems.push_back(&Start(Goat()));
    // Sets 0, 2 and 4 running and leaves 1 and 3 idle, so a mix-up between neighbours would show
    // in the state names.
    gems.back()->SetBool("Running", i % 2 == 0);
  }
  // One animator leaves from the front and one from the middle. The three that remain must still
  // find their own state and parameters.
  Object::DestroyImmediate(&gems[0]->GetGameObject());
  gems[3]->SetEnabled(false);
  world.Step();
  world.Step();
  EXPECT_EQ(AnimatorSystem::Current().Count(), 3u);
  EXPECT_EQ(gems[1]->CurrentStateName(), "Idle");
  EXPECT_EQ(gems[2]->CurrentStateName(), "Running");
  EXPECT_EQ(gems[4]->CurrentStateName(), "Running");
}

// A UI image stand-in: it hears frames when there is no sprite renderer.
class FrameSink : public Component, public ISpriteTarget {
 public:
  void ShowAnimatedSprite(const SpriteHandle& sprite) override {
    shown.push_back(sprite ? sprite->Name : "(none)");
    // Comes last, because the component goes away together with its object and its members must
    // not be used after this.
    if (stopOnFirst) Object::DestroyImmediate(&GetGameObject());
  }
  std::vector<std::string> shown;
  bool stopOnFirst = false;
};

TEST_F(AnimatorTest, WithoutARendererFramesGoToASpriteTargetWhenTheyChange) {
  auto& object = GameObject::Create("avatar");
  auto& sink = object.AddComponent<FrameSink>();
  auto& animator = object.AddComponent<Animator>(AnimatorController::Create({"Avatar", {State("Run", 2)}, "", {}, {}}));
  world.Step();
  world.Step(0.05);
  world.Step(0.05);
  world.Step(0.1);
  // Four steps but three entries: at 0.05 s the frame is still Run_0 and is not sent again. Run_1
  // comes at 0.1 s and the loop returns to Run_0 at 0.2 s.
  EXPECT_EQ(sink.shown, (std::vector<std::string>{"Run_0", "Run_1", "Run_0"}));
  EXPECT_EQ(animator.CurrentSprite()->Name, "Run_0");

  // A target that destroys its own object while hearing a frame stops nothing else.
  auto& other = GameObject::Create("doomed");
  other.AddComponent<FrameSink>().stopOnFirst = true;
  other.AddComponent<Animator>(animator.Controller());
  // Within one step the doomed object disappears on its first frame, and the first sink still gets
  // Run_1.
  world.Step(0.1);
  EXPECT_EQ(AnimatorSystem::Current().Count(), 1u);
  EXPECT_EQ(sink.shown.back(), "Run_1");
}

}  // namespace
}  // namespace hopscape
