// Two worlds in one process: each keeps its own clock, routines, tweens, settings and scene
// singletons, whether stepped one after the other or interleaved.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/SceneSingleton.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Waits.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// Counts its Updates, claims the world's singleton slot, and ends a wait of game seconds.
class Counter : public Component, public IUpdate {
 public:
  int Updates = 0;
  bool Waited = false;
  double WaitedAt = -1;
  void Awake() override { SceneSingleton<Counter>::Claim(*this, "Counter"); }
  void OnDestroy() override { SceneSingleton<Counter>::Release(*this); }
  void Update() override { ++Updates; }
  Task<void> Wait(double seconds) {
    co_await WaitGameSeconds(seconds);
    Waited = true;
    WaitedAt = Clock::Main().GameTime();
  }
};

constexpr const char* kScene = "Side By Side";

// One world with its scene loaded, its counter waiting `wait` game seconds and a one-second
// tween scaling the counter's object up to `scale`.
struct Side {
  testing::TestWorld World;
  Counter* Count = nullptr;
  Tween Grow;

  Side(int id, double wait, float scale) {
    World::Scope use(World.Engine());
    Settings::Store().SetInt("world", id);
    World.Scenes().LoadScene(kScene);
    World.Step();  // the load completes on a later frame
    World.Step();
    Count = SceneSingleton<Counter>::Instance();
    if (!Count) return;
    Count->StartCoroutine([this, wait] { return Count->Wait(wait); });
    Grow = Tweens::Scale(Count->GetGameObject().GetTransform(), {scale, scale, scale}, 1.0f);
  }
  float Scale() const { return Count->GetGameObject().GetTransform().LocalScale().x; }
};

class WorldsSideBySideTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SceneManager::Register(kScene, [](Scene&) { GameObject::Create("counter").AddComponent<Counter>(); });
  }
};

TEST_F(WorldsSideBySideTest, EachWorldSeesOnlyItsOwnClockRoutinesTweensSettingsAndSingleton) {
  Side a(1, 0.5, 3.0f);
  Side b(2, 2.0, 5.0f);
  ASSERT_NE(a.Count, nullptr);
  ASSERT_NE(b.Count, nullptr);
  ASSERT_NE(a.Count, b.Count);
  const int aUpdates = a.Count->Updates, bUpdates = b.Count->Updates;

  // Only a moves: b's clock, counter, routine and tween stand still.
  for (int i = 0; i < 60; ++i) a.World.Step(0.025);
  EXPECT_NEAR(a.World.Time().GameTime(), 1.5 + 2 * FrameLoop::HEADLESS_STEP, 1e-9);
  EXPECT_NEAR(b.World.Time().GameTime(), 2 * FrameLoop::HEADLESS_STEP, 1e-9);
  EXPECT_EQ(a.Count->Updates, aUpdates + 60);
  EXPECT_EQ(b.Count->Updates, bUpdates);
  EXPECT_TRUE(a.Count->Waited);
  EXPECT_FALSE(b.Count->Waited);
  EXPECT_FLOAT_EQ(a.Scale(), 3.0f);
  EXPECT_FLOAT_EQ(b.Scale(), 1.0f);

  // Interleaved: b catches up frame by frame between frames of a.
  for (int i = 0; i < 120; ++i) {
    b.World.Step(0.025);
    a.World.Step(0.01);
  }
  EXPECT_NEAR(b.World.Time().GameTime(), 3.0 + 2 * FrameLoop::HEADLESS_STEP, 1e-9);
  EXPECT_EQ(a.World.Time().FrameCount(), 2 + 60 + 120);
  EXPECT_EQ(b.World.Time().FrameCount(), 2 + 120);
  EXPECT_EQ(b.Count->Updates, bUpdates + 120);
  EXPECT_TRUE(b.Count->Waited);
  EXPECT_NEAR(b.Count->WaitedAt, 2.0 + 2 * FrameLoop::HEADLESS_STEP, 0.03) << "on b's clock, not a's";
  EXPECT_FLOAT_EQ(b.Scale(), 5.0f);

  for (Side* side : {&a, &b}) {
    World::Scope use(side->World.Engine());
    EXPECT_EQ(SceneSingleton<Counter>::Instance(), side->Count);
    EXPECT_EQ(Settings::Store().GetInt("world"), side == &a ? 1 : 2);
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0u);
    EXPECT_EQ(&Clock::Main(), &side->World.Time());
    EXPECT_EQ(&Scheduler::Main(), &side->World.Tasks());
  }
}

TEST_F(WorldsSideBySideTest, MakingOrSteppingAWorldLeavesTheCurrentOneCurrent) {
  testing::TestWorld first;
  World& current = World::Current();
  ASSERT_EQ(&current, &first.Engine());
  {
    testing::TestWorld second;
    EXPECT_EQ(&World::Current(), &first.Engine()) << "a world made beside another leaves it alone";
    World* seen = nullptr;
    {
      World::Scope use(second.Engine());
      GameObject::Create("probe").AddComponent<Counter>();
    }
    second.Engine().Loop().AddHook(FramePhase::Update, [&seen] { seen = &World::Current(); });
    second.Step();
    EXPECT_EQ(seen, &second.Engine()) << "a world is current while it runs its frame";
    EXPECT_EQ(&World::Current(), &first.Engine()) << "and the previous one is back afterwards";
    EXPECT_EQ(SceneSingleton<Counter>::Instance(), nullptr) << "the second world's counter is not the first's";
  }
  EXPECT_EQ(&World::Current(), &first.Engine());
}

}  // namespace
}  // namespace hopscape
