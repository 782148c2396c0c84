/*
 * Checks how frames turn into physics steps, when a frame reads transforms changed by hand, and
 * that a scripted stage gives the same state hash on every run. Each case or run builds its own
 * world, because step count, leftover time and bodies all carry over from frame to frame.
 */
#include "platform/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Clock.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SlopeCollider2D.h"
#include "support/PhysicsStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBox;

TEST(Physics2DStepTest, StepsFollowGameTimeInFixedStepsWithACap) {
  struct Case {
    const char* label;
    double timeScale;
    std::vector<double> frames;  // real seconds
    std::vector<int> stepsAfter;  // total steps after each frame
  };
  // The cases rest on a step of 0.02 seconds. A frame of 0.05 gives two steps and keeps 0.01,
  // which the next 0.01 completes to a third. A stall of 1 second would be 50 steps but gives 5,
  // and the empty frame after it adds none, so the rest was not kept.
  const Case cases[] = {
      {"60 frames a second", 1, {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, {0, 1, 2, 3, 4, 5}},
      {"a long frame carries its remainder", 1, {0.05, 0.01}, {2, 3}},
      {"a stall is capped and the rest dropped", 1, {1.0, 0.0, 0.02}, {5, 5, 6}},
      {"time scale 0 stops the steps", 0, {0.1, 0.1}, {0, 0}},
      {"time scale 2 doubles them", 2, {0.01, 0.01, 0.03}, {1, 2, 5}},
  };
  for (const Case& c : cases) {
    testing::TestWorld fresh;
    auto& physics = Physics2D::Current();
    Clock::Main().SetTimeScale(c.timeScale);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      fresh.Step(c.frames[i]);
      EXPECT_EQ(physics.StepCount(), c.stepsAfter[i]) << c.label << ", frame " << i;
    }
  }
}

TEST(Physics2DStepTest, TheFramesPhysicsPhaseReadsWhereCollidersWentAndHowFar) {
  testing::TestWorld world;
  auto& platform = AddBox("platform", {0, 0}, {2, 0.5f});
  auto& physics = Physics2D::Current();
  std::vector<Collider2D*> found;
  world.Step();
  // Only the transform changes here. The next frame reads it and reports the whole way as its
  // delta; the frame after finds no change, so the delta falls back to zero.
  platform.GetTransform().SetPosition({3, 0.5f, 0});
  EXPECT_EQ(physics.OverlapPoint({3, 0.5f}, ContactFilter2D{}, found), 0) << "not read yet";
  world.Step();
  EXPECT_EQ(physics.OverlapPoint({3, 0.5f}, ContactFilter2D{}, found), 1);
  EXPECT_EQ(platform.FrameDelta(), (Vector2{3, 0.5f}));
  world.Step();
  EXPECT_EQ(platform.FrameDelta(), (Vector2{0, 0})) << "standing still since";
}

// A busy little stage: falling crates of three masses, a ramp, a one-way ledge, kicks on a
// schedule, a crate added halfway and a floor tile taken away.
std::uint64_t RunScript(float kick, int frames) {
  testing::TestWorld world;
  auto& physics = Physics2D::Current();
  std::vector<BoxCollider2D*> tiles;
  // Eight tiles, each 4 wide, make a floor from -16 to 16 with its top at 0.
  for (int i = 0; i < 8; ++i) tiles.push_back(&AddBox("tile", {-14.0f + 4.0f * static_cast<float>(i), -1}, {4, 2}));
  auto& ramp = GameObject::Create("ramp");
  ramp.GetTransform().SetPosition({6, 1, 0});
  ramp.AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = {4, 2}});
  AddBox("ledge", {-4, 3}, {4, 0.5f}).SetOneWay(true);
  std::vector<Rigidbody2D*> crates;
  for (int i = 0; i < 24; ++i) {
    auto& box = AddBox("crate", {-10.0f + 0.8f * static_cast<float>(i), 2.0f + 0.7f * static_cast<float>(i % 5)},
                       {0.5f, 0.5f}, Layers::DEBRIS);
    box.SetBounciness(i % 4 == 0 ? 0.5f : 0.0f);
    crates.push_back(&box.GetGameObject().AddComponent<Rigidbody2D>(
        Rigidbody2DDef{.Mass = 1.0f + static_cast<float>(i % 3), .AngularVelocity = 30.0f * static_cast<float>(i % 3)}));
  }
  for (int frame = 0; frame < frames; ++frame) {
    if (frame % 40 == 0) crates[static_cast<std::size_t>(frame / 40) % crates.size()]->AddForce({kick, 6}, ForceMode::Impulse);
    // Steps through the crates seven at a time: frame 55 turns crate 7, frame 110 crate 14, and
    // frame 220 crate 28 % 24 = 4.
    if (frame % 55 == 0) crates[static_cast<std::size_t>(frame / 55 * 7) % crates.size()]->AddTorque(2, ForceMode::Impulse);
    if (frame == 200) AddBox("late", {1, 6}, {0.7f, 0.7f}, Layers::DEBRIS).GetGameObject().AddComponent<Rigidbody2D>();
    // Takes out the tile centered at -6, which opens a gap from -8 to -4 under the running
    // simulation.
    if (frame == 300) Object::DestroyImmediate(&tiles[2]->GetGameObject());
    world.Step();
  }
  return physics.StateHash();
}

// Equal hashes alone would also come from a hash that ignores the state, hence the two runs that
// must differ.
TEST(Physics2DDeterminismTest, TheSameScriptGivesTheSameStateBitForBit) {
  const std::uint64_t first = RunScript(3, 600);
  EXPECT_EQ(RunScript(3, 600), first);
  EXPECT_NE(RunScript(3.001f, 600), first) << "the hash sees a slightly different kick";
  EXPECT_NE(RunScript(3, 599), first) << "and one frame less";
}

}  // namespace
}  // namespace hopscape
