/*
 * Steps characters through a test world and checks what they do in a frame: the order of their
 * ability hooks around the move, facing, model visibility, movement state, animator parameters and
 * reset. A TestWorld is built before any character, and abilities, listeners and the animator are
 * attached before the first step, so that the first frame already sees them. HookLog turns hook
 * calls into strings that carry both the order and whether the character had moved yet, so one
 * vector comparison checks both. Tests with several cases build a new world for each case, and no
 * position or state is carried over.
 */
#include "platform/character/Character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/character/CharacterAbility.h"
#include "platform/engine/Clock.h"
#include "platform/render/Animator.h"
#include "support/CharacterStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBlock;
using testing::CharacterParts;
using testing::MakeCharacter;

// Writes "<label>.<hook>@start" (or "@moved" once the character left where it was when it
// started) for every hook the character calls.
class HookLog final : public CharacterAbility {
 public:
  HookLog(std::vector<std::string>* trace, std::string label) : _trace(trace), _label(std::move(label)) {}
  // The base initialization runs first, then the height is stored. Later notes are measured
  // against this value, so it has to be taken before the character falls.
  void Initialization() override {
    CharacterAbility::Initialization();
    _startY = GetTransform().Position().y;
  }
  void HandleInput() override { Note("input"); }
  void EarlyProcessAbility() override { Note("early"); }
  void ProcessAbility() override { Note("process"); }
  void LateProcessAbility() override { Note("late"); }
  void OnDeath() override { Note("death"); }
  void OnRespawn() override { Note("respawn"); }
  void ResetAbility() override { Note("reset"); }

 private:
  // The exact float comparison is deliberate: a single frame of gravity changes y and gives
  // "@moved", while a character that the controller left alone keeps the identical value and gives
  // "@start". Only y is looked at, so sideways motion would still read as "@start".
  void Note(const char* hook) {
    _trace->push_back(_label + "." + hook + (GetTransform().Position().y == _startY ? "@start" : "@moved"));
  }
  std::vector<std::string>* _trace;
  std::string _label;
  float _startY = 0;
};

// There is no floor, so gravity moves the goat during the one step. Input and early hooks must see
// the old height, process and late hooks the new one. Two abilities show that each phase runs
// through both of them, in the order they were added, before the next phase begins.
TEST(CharacterTest, AbilitiesRunInTheFrameOrderAroundTheMove) {
  testing::TestWorld world;
  std::vector<std::string> trace;
  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 2}});
  goat.Object->AddComponent<HookLog>(&trace, "a");
  goat.Object->AddComponent<HookLog>(&trace, "b");
  world.Step();
  const std::vector<std::string> expected = {"a.input@start",   "b.input@start", "a.early@start", "b.early@start",
                                             "a.process@moved", "b.process@moved", "a.late@moved", "b.late@moved"};
  EXPECT_EQ(trace, expected);
}

TEST(CharacterTest, NothingRunsWithoutGameTimeAndAFrozenCharacterDoesNotMove) {
  struct Case {
    const char* label;
    double timeScale;
    bool frozen;
    bool disableAbility;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"time scale 0", 0, false, false, {}},
      {"frozen: hooks run, the controller does not move",
       1,
       true,
       false,
       {"a.input@start", "a.early@start", "a.process@start", "a.late@start"}},
      {"a disabled ability is left out", 1, false, true, {}},
  };
  // Disabling, freezing and the time scale are set before the first step, so neither of the two
  // frames runs with the default settings.
  for (const Case& c : cases) {
    testing::TestWorld world;
    std::vector<std::string> trace;
    CharacterParts goat = MakeCharacter("goat", {.Position = {0, 2}});
    auto& log = goat.Object->AddComponent<HookLog>(&trace, "a");
    if (c.disableAbility) log.SetEnabled(false);
    if (c.frozen) goat.Body->Condition().ChangeState(ConditionState::Frozen);
    Clock::Main().SetTimeScale(c.timeScale);
    world.Step();
    world.Step();
    // Two steps give a frozen character eight entries, four for each frame, and the first frame is
    // enough to compare. The min keeps a shorter trace at its own length; a plain resize to 4
    // would pad it with empty strings.
    if (c.frozen) trace.resize(std::min<std::size_t>(trace.size(), 4));
    EXPECT_EQ(trace, c.expected) << c.label;
  }
}

// Facing shows as the sign of the model's local x scale, 1 for right and -1 for left, while the
// character's own object stays at 1. Two flips starting from left end at left again, so the scale
// must come back to exactly -1.
TEST(CharacterTest, FacingMirrorsTheModelAndNotTheHitBoxes) {
  struct Case {
    const char* label;
    FacingDirection initial;
    int flips;
    bool facingRight;
  };
  const Case cases[] = {
      {"starts facing right", FacingDirection::Right, 0, true},
      {"starts facing left", FacingDirection::Left, 0, false},
      {"one flip", FacingDirection::Right, 1, false},
      {"two flips", FacingDirection::Left, 2, false},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    CharacterParts goat = MakeCharacter("goat", {.Facing = c.initial, .Controller = {.GravityActive = false}});
    world.Step();
    for (int i = 0; i < c.flips; ++i) goat.Body->Flip();
    EXPECT_EQ(goat.Body->IsFacingRight(), c.facingRight) << c.label;
    EXPECT_EQ(goat.Model->GetTransform().LocalScale().x, c.facingRight ? 1.0f : -1.0f) << c.label;
    EXPECT_EQ(goat.Object->GetTransform().LocalScale().x, 1.0f) << c.label;
  }
  testing::TestWorld world;
  CharacterParts modelless = MakeCharacter("creep");
  auto& sprite = modelless.Object->AddComponent<SpriteRenderer>();
  // With the model taken away there is no child to mirror, so turning left has to set FlipX on the
  // sprite renderer that sits on the character itself.
  modelless.Body->SetCharacterModel(nullptr);
  modelless.Body->Face(FacingDirection::Left);
  EXPECT_TRUE(sprite.FlipX()) << "without a model the character's own sprites turn";
}

TEST(CharacterTest, ShowingAndHidingTheModel) {
  testing::TestWorld world;
  CharacterParts goat = MakeCharacter("goat");
  goat.Body->ShowModel(false);
  EXPECT_FALSE(goat.Model->ActiveSelf());
  EXPECT_TRUE(goat.Object->ActiveSelf());
  goat.Body->ShowModel(true);
  EXPECT_TRUE(goat.Model->ActiveSelf());
}

TEST(CharacterTest, MovementStateFollowsFallsAndLandings) {
  testing::TestWorld world;
  AddBlock("floor", {0, -0.5f}, {40, 1});
  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 3}});
  std::vector<MovementState> changes;
  // The lambda captures nothing and gets the vector through the void pointer, which it must cast
  // back to the same type. It is added before the first frame so that the change to Falling is
  // recorded too.
  goat.Body->Movement().Changed.Add(Listener<StateChange<MovementState>>::Fn(
      &changes, [](void* out, const StateChange<MovementState>& c) { static_cast<std::vector<MovementState>*>(out)->push_back(c.NewState); }));
  // At 60 frames a second this is 1.5 s, enough to fall from height 3, land and settle. Exactly
  // two changes are expected, so a state that flickers on landing would fail the test.
  world.Frames(90);
  EXPECT_EQ(changes, (std::vector<MovementState>{MovementState::Falling, MovementState::Idle}));
  EXPECT_EQ(goat.Body->Movement().PreviousState(), MovementState::Falling);
  goat.Body->Movement().ChangeState(MovementState::Idle);
  EXPECT_EQ(changes.size(), 2u) << "entering the current state again tells nobody";
}

TEST(CharacterTest, TheAnimatorHearsTheControllersState) {
  testing::TestWorld world;
  AddBlock("floor", {0, -0.5f}, {40, 1});
  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 3}});
  auto controller = AnimatorController::Create({.Name = "goat",
                                                .States = {{.Name = "Run"}},
                                                .Parameters = {AnimatorParameterDef::Bool("Grounded"),
                                                               AnimatorParameterDef::Bool("Airborne"),
                                                               AnimatorParameterDef::Float("ySpeed"),
                                                               AnimatorParameterDef::Bool("Running")}});
  // The animator has to be on the model before the first step, because the character picks it up
  // when it starts.
  auto& animator = goat.Model->AddComponent<Animator>(controller);
  world.Frames(10);
  EXPECT_EQ(goat.Body->CharacterAnimator(), &animator) << "picked up from the model at start";
  EXPECT_TRUE(animator.GetBool("Airborne"));
  EXPECT_FALSE(animator.GetBool("Grounded"));
  EXPECT_LT(animator.GetFloat("ySpeed"), -1);
  for (int frame = 0; frame < 60; ++frame) {
    // The force is set again before every step, so the goat is still running in the last frame,
    // when "Running" is read. The 60 frames also give it time to land.
    goat.Controller->SetHorizontalForce(4);
    world.Step();
  }
  EXPECT_TRUE(animator.GetBool("Grounded"));
  EXPECT_FALSE(animator.GetBool("Airborne"));
  EXPECT_TRUE(animator.GetBool("Running"));
  EXPECT_EQ(animator.GetFloat("ySpeed"), 0);
}

TEST(CharacterTest, ResetGoesBackToTheStart) {
  testing::TestWorld world;
  std::vector<std::string> trace;
  CharacterParts goat = MakeCharacter("goat", {.Facing = FacingDirection::Left, .Controller = {.GravityActive = false}});
  goat.Object->AddComponent<HookLog>(&trace, "a");
  world.Step();
  goat.Body->Flip();
  goat.Body->Movement().ChangeState(MovementState::Jumping);
  goat.Body->Condition().ChangeState(ConditionState::Stunned);
  // Drops the entries of the first frame, so that the trace holds only what Reset causes. Gravity
  // is off, the height never changes, and the single entry therefore ends in "@start".
  trace.clear();
  goat.Body->Reset();
  EXPECT_FALSE(goat.Body->IsFacingRight());
  EXPECT_EQ(goat.Body->Movement().CurrentState(), MovementState::Idle);
  EXPECT_EQ(goat.Body->Condition().CurrentState(), ConditionState::Normal);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.reset@start"}));
}

}  // namespace
}  // namespace hopscape
