/*
 * Checks how a controller is built from a definition that refers to states and parameters by name.
 * Create() resolves the names to indices, sorts transitions under the states they leave, and drops
 * or repairs mistakes with a warning instead of failing. Override() derives a controller with
 * other frames from a base, and FramesByName() picks sprites out of a sheet. LogCapture counts the
 * warnings, so that a mistake is neither passed over in silence nor reported twice.
 */
#include "platform/render/AnimatorController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// Tells sprites apart by name or by handle; no image is needed.
SpriteHandle Named(std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->Name = std::move(name);
  return sprite;
}

// A world binds the main thread, where log subscribers hear warnings.
using AnimatorControllerTest = testing::WorldTest;
using C = AnimatorCondition;
using P = AnimatorParameterDef;

TEST_F(AnimatorControllerTest, ResolvesNamesAndGroupsTransitionsByState) {
  const auto c = AnimatorController::Create(
      {"Goat",
       {{"Idle", {Named("a")}, 12, true, 1}, {"Running", {Named("b"), Named("c")}, 8, true, 1}},
       "Running",
       {P::Bool("Grounded", true), P::Int("Lives", 3), P::Trigger("Drain")},
       {{"Idle", "Running", {C::IsFalse("Grounded")}}, {"", "Idle", {C::Triggered("Drain")}}}});
  EXPECT_EQ(c->DefaultState(), 1);
  EXPECT_EQ(c->StateIndex("Idle"), 0);
  EXPECT_EQ(c->ParameterIndex("Drain"), 2);
  EXPECT_EQ(c->ParameterIndex("drain"), -1) << "names are exact";
  // Two frames at 8 per second last 0.25 s.
  EXPECT_DOUBLE_EQ(c->States()[1].Length(), 0.25);
  ASSERT_EQ(c->States()[0].Transitions.size(), 1u);
  // A state holds indices into the controller's one list of transitions, not the transitions
  // themselves.
  EXPECT_EQ(c->Transitions()[static_cast<std::size_t>(c->States()[0].Transitions[0])].To, 1);
  ASSERT_EQ(c->AnyStateTransitions().size(), 1u);
  // An empty source name stands for any state. Such a transition has From = -1 and is listed apart
  // from those of the states.
  EXPECT_EQ(c->Transitions()[static_cast<std::size_t>(c->AnyStateTransitions()[0])].From, -1);
  // Defaults are kept as floats for an Int parameter too.
  EXPECT_FLOAT_EQ(c->Parameters()[1].Default, 3);
}

struct MistakeCase {
  const char* Name;
  AnimatorTransitionDef Transition;
  const char* Warned;  // part of the warning
};

// Each entry breaks one rule against the parameters declared in the test below: Grounded is a
// bool, ySpeed a float and Drain a trigger. Two mistakes in one entry could bring a second warning
// and fail the count.
const MistakeCase kMistakes[] = {
    {"unknown target state", {"Idle", "Flying", {C::IsTrue("Grounded")}}, "Flying"},
    {"unknown source state", {"Flying", "Idle", {C::IsTrue("Grounded")}}, "Flying"},
    {"unknown parameter", {"Idle", "Running", {C::IsTrue("Jumping")}}, "Jumping"},
    {"a bool compared as a number", {"Idle", "Running", {C::Greater("Grounded", 0)}}, "Grounded"},
    {"a float tested as a bool", {"Idle", "Running", {C::IsTrue("ySpeed")}}, "ySpeed"},
    {"a float compared for equality", {"Idle", "Running", {C::Equals("ySpeed", 1)}}, "ySpeed"},
    {"a trigger tested for false", {"Idle", "Running", {C::IsFalse("Drain")}}, "Drain"},
    {"no condition and no exit time", {"Idle", "Running", {}}, "neither"},
};

TEST_F(AnimatorControllerTest, MistakesAreWarnedAboutAndLeftOut) {
  for (const MistakeCase& m : kMistakes) {
    // Created anew for each case, so warnings of earlier cases are not counted.
    testing::LogCapture log;
    // The second transition is sound in all cases and has to survive beside the bad one. It leaves
    // Running, which is why Idle must end up with none.
    const auto c = AnimatorController::Create({"Goat",
                                               {{"Idle", {}, 12, true, 1}, {"Running", {}, 12, true, 1}},
                                               "",
                                               {P::Bool("Grounded"), P::Float("ySpeed"), P::Trigger("Drain")},
                                               {m.Transition, {"Running", "Idle", {C::IsTrue("Grounded")}}}});
    EXPECT_EQ(c->Transitions().size(), 1u) << m.Name << ": the good transition stays";
    EXPECT_TRUE(c->States()[0].Transitions.empty()) << m.Name;
    const auto warnings = log.AtLeast(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << m.Name;
    EXPECT_NE(warnings[0].find(m.Warned), std::string::npos) << m.Name << ": " << warnings[0];
  }
}

TEST_F(AnimatorControllerTest, BadStatesAndParametersAreRepairedWithWarnings) {
  testing::LogCapture log;
  // Five mistakes, five warnings: a frame rate of 0 becomes 12, the second Idle is dropped, speed
  // -2 becomes 0, the unknown default state falls back to the first one, and the second Grounded
  // is dropped.
  const auto c = AnimatorController::Create(
      {"Goat",
       {{"Idle", {Named("a")}, 0, true, 1}, {"Idle", {}, 12, true, 1}, {"Running", {}, 12, true, -2}},
       "Sleeping",
       {P::Bool("Grounded"), P::Float("Grounded")},
       {}});
  EXPECT_EQ(c->States().size(), 2u);
  EXPECT_FLOAT_EQ(c->States()[0].FrameRate, 12);
  // Running moves up to index 1 because the duplicate Idle before it is left out.
  EXPECT_FLOAT_EQ(c->States()[1].Speed, 0);
  EXPECT_EQ(c->DefaultState(), 0);
  ASSERT_EQ(c->Parameters().size(), 1u);
  // Of two parameters with the same name the first one stays.
  EXPECT_EQ(c->Parameters()[0].Type, AnimatorParameterType::Bool);
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 5u);

  const auto empty = AnimatorController::Create({});
  EXPECT_EQ(empty->DefaultState(), -1);
}

TEST_F(AnimatorControllerTest, AnOverrideReplacesFramesOfNamedStatesOnly) {
  const auto base = AnimatorController::Create(
      {"Gem", {{"Spin", {Named("s0"), Named("s1")}, 10, true, 1}, {"Drain", {Named("d0")}, 10, false, 1}}, "", {}, {}});
  testing::LogCapture log;
  // An empty name takes the base's name with a suffix. Spin gets new frames and a new rate; Shine
  // does not exist in the base, so it is left out with a warning.
  const auto skin = AnimatorController::Override(
      base, {"", {{"Spin", {Named("r0"), Named("r1"), Named("r2")}, 6.0f}, {"Shine", {Named("x")}, std::nullopt}}});
  EXPECT_EQ(skin->Name(), "Gem (Override)");
  EXPECT_EQ(skin->States()[0].Frames.size(), 3u);
  EXPECT_FLOAT_EQ(skin->States()[0].FrameRate, 6);
  EXPECT_EQ(skin->States()[1].Frames[0]->Name, "d0");
  // The base must keep its own frames, since other animators may still play it.
  EXPECT_EQ(base->States()[0].Frames[0]->Name, "s0");
  ASSERT_EQ(log.AtLeast(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains("Shine"));
  EXPECT_EQ(AnimatorController::Override(nullptr, {}), nullptr);
}

TEST_F(AnimatorControllerTest, FramesByNamePicksFromASheetInTheOrderAsked) {
  const std::vector<SpriteHandle> sheet{Named("Run_1"), Named("Run_0"), Named("Jump_0")};
  testing::LogCapture log;
  const auto frames = FramesByName(sheet, {"Run_0", "Run_1", "Run_2"}, "Goat/Run");
  ASSERT_EQ(frames.size(), 2u);
  // Comparing handles shows that the sheet's own sprites are returned, in the order of the names
  // and not of the sheet. The missing Run_2 is skipped and leaves no gap.
  EXPECT_EQ(frames[0], sheet[1]);
  EXPECT_EQ(frames[1], sheet[0]);
  EXPECT_TRUE(log.Contains("Run_2"));
}

}  // namespace
}  // namespace hopscape
