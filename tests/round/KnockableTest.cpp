#include "round/Knockable.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"
#include "support/VectorExpect.h"

namespace hopscape {
namespace {

using testing::ExpectNear;

// Steps are binary fractions, so the tweens' times land exactly on them.
constexpr double Step = 0.125;

class KnockableTest : public testing::WorldTest {
 protected:
  GameObject& rig = GameObject::Create("Camera Rig");
  Knockable& knocker = GameObject::Create("Knocker", &rig.GetTransform()).AddComponent<Knockable>();

  Vector3 Local() const { return knocker.GetTransform().LocalPosition(); }
};

TEST_F(KnockableTest, GoesOutLinearlyThenEasesBackInOnGameTime) {
  const Vector3 offset{0.4f, 0.2f, 0};
  knocker.Knock(offset, 0.25f, 0.5f);
  // Share of the offset after each step: out over 0.25 s, then back over 0.5 s with an ease-in
  // (1 - p^2 at recovery progress p).
  const std::vector<float> shares{0.5f, 1.0f, 0.9375f, 0.75f, 0.4375f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < shares.size(); ++i) {
    world.Step(Step);
    SCOPED_TRACE(i);
    ExpectNear(Local(), offset * shares[i], 1e-5f);
  }
  EXPECT_FALSE(Tweens::IsTweening(knocker.GetGameObject()));
}

TEST_F(KnockableTest, StandsStillWhileGameTimeIsStopped) {
  const Vector3 offset{0, 1, 0};
  knocker.Knock(offset, 0.25f, 0.25f);
  world.Step(Step);
  Clock::Main().SetTimeScale(0);
  world.Play(2);
  ExpectNear(Local(), offset * 0.5f, 1e-5f);
  Clock::Main().SetTimeScale(1);
  world.Step(Step);
  ExpectNear(Local(), offset, 1e-5f);
}

TEST_F(KnockableTest, DoesNothingWhileInactive) {
  knocker.GetTransform().SetLocalPosition({0.1f, 0, 0});  // wherever it is, it stays
  knocker.Active = false;
  knocker.Knock({1, 1, 0}, 0.25f, 0.25f);
  world.Play(1);
  EXPECT_EQ(Local(), (Vector3{0.1f, 0, 0}));
  EXPECT_FALSE(Tweens::IsTweening(knocker.GetGameObject()));
}

struct Replacement {
  const char* name;
  double after;  // seconds into the first knock when the second one comes
};

void PrintTo(const Replacement& r, std::ostream* os) { *os << r.name; }

class KnockableReplacementTest : public KnockableTest, public ::testing::WithParamInterface<Replacement> {};

TEST_P(KnockableReplacementTest, ANewKnockSetsOffFromWhereItIsAndLeavesNoRecoveryBehind) {
  knocker.Knock({1, 0, 0}, 0.25f, 0.5f);
  for (double t = 0; t < GetParam().after - 1e-9; t += Step) world.Step(Step);
  const Vector3 from = Local();
  ASSERT_NE(from, Vector3{});

  const Vector3 second{0, 1, 0};
  knocker.Knock(second, 0.25f, 0.25f);
  world.Step(Step);
  ExpectNear(Local(), Vector3::Lerp(from, second, 0.5f), 1e-5f);
  world.Step(Step);
  ExpectNear(Local(), second, 1e-5f);  // the first knock's out or back move is gone
  world.Step(Step);
  ExpectNear(Local(), second * 0.75f, 1e-5f);
  world.Step(Step);
  ExpectNear(Local(), Vector3{}, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Knockable, KnockableReplacementTest,
                         ::testing::Values(Replacement{"WhileGoingOut", 0.125}, Replacement{"WhileComingBack", 0.375}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KnockableTest, KnockingInAStreakAllocatesNothingAfterWarmUp) {
  auto streak = [&] {
    for (int stomp = 0; stomp < 20; ++stomp) {
      knocker.Knock({-0.1f * static_cast<float>(stomp % 5), 0.1f, 0}, 0.05f, 0.15f);
      world.Step(1.0 / 60);
      world.Step(1.0 / 60);
    }
    world.Play(0.5, 1.0 / 60);
  };
  streak();  // the tween engine's storage grows to size here

  testing::AllocationCounter counter;
  streak();
  EXPECT_EQ(counter.Allocations(), 0u);
  ExpectNear(Local(), Vector3{}, 1e-5f);
}

}  // namespace
}  // namespace hopscape
