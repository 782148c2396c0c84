/*
 * Checks the engine behind the tweens: its root object, its use of memory, and the ids by which
 * handles find their tweens. Tweens are started through the Tweens helpers and moved on by world
 * steps, or by advancing the clock and updating the engine directly where only their own work
 * should be measured. Handles may outlive their tween and even its world, so a stale one must
 * never reach a newer tween.
 */
#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using TweenEngineTest = testing::WorldTest;

TEST_F(TweenEngineTest, MakesARootObjectThatSurvivesSceneChangesAndWorksWithoutIt) {
  TweenEngine& engine = TweenEngine::Current();
  GameObject* root = engine.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "(Tween Engine)");
  EXPECT_EQ(root->GetScene(), &world.Scenes().SurvivingScene());
  EXPECT_EQ(&world.Engine().GetSystem<TweenEngine>(), &engine) << "one engine per world";

  Object::DestroyImmediate(root);  // what a restart does to root objects it does not keep
  auto& goat = GameObject::Create("goat");
  Tweens::MoveLocal(goat.GetTransform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
  world.Step(0.25);
  // Half of the 0.5 s has passed, so the tween still runs with the root gone.
  EXPECT_FLOAT_EQ(goat.GetTransform().LocalPosition().x, 0.5f);
  EXPECT_EQ(engine.Root(), nullptr);
  EXPECT_EQ(GameObject::Find("(Tween Engine)"), nullptr) << "nothing is made again";
}

TEST_F(TweenEngineTest, StartingRunningAndKillingAfterWarmUpAllocatesNothing) {
  std::vector<Transform*> targets;
  for (int i = 0; i < 64; ++i) targets.push_back(&GameObject::Create("creep").GetTransform());
  auto round = [&](int* completions) {
    for (Transform* t : targets) {
      Tweens::MoveLocal(*t, {1, 2, 0}, 0.5f)
          .SetEase(Ease::OutBack)
          .SetDelay(0.1f)
          .OnComplete([completions, t] { *completions += t != nullptr; });
      // Two loops take 0.5 s, so this tween is still running after the three frames below and is
      // left for the kills.
      Tweens::Scale(*t, 2.0f, 0.25f).SetLoops(2, LoopType::Yoyo);
      Tweens::MoveLocal(*t, {3, 0, 0}, 0.3f);  // replaces the first move
    }
    TweenEngine& engine = TweenEngine::Current();
    // Driving the clock and the engine by hand keeps the rest of a world's frame out of the
    // allocation count.
    for (int frame = 0; frame < 3; ++frame) {
      Clock::Main().Advance(0.1);
      engine.Update();
    }
    // One target takes the completing path and the others the plain one, so both are measured.
    Tweens::KillTweensOf(*targets[0], /*complete=*/true);
    for (Transform* t : targets) Tweens::KillTweensOf(*t);
  };
  int completions = 0;
  round(&completions);  // warm-up: the engine's arrays grow to size here
  round(&completions);

  testing::AllocationCounter counter;
  round(&completions);
  // Read before the expectations, which could allocate themselves.
  const std::size_t allocations = counter.Allocations();
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, CompactionKeepsEveryHandlePointingAtItsOwnTween) {
  std::vector<Transform*> targets;
  std::vector<Tween> tweens;
  for (int i = 0; i < 300; ++i) {
    targets.push_back(&GameObject::Create("gem").GetTransform());
    // Each tween has its own end value, so a handle or target mixed up by compaction shows as a
    // wrong x.
    tweens.push_back(Tweens::MoveLocal(*targets.back(), {static_cast<float>(i), 0, 0}, 1).SetEase(Ease::Linear));
  }
  // Killing most of them between frames compacts the engine's array outside an update.
  for (int i = 0; i < 300; ++i)
    if (i % 3 != 0) tweens[i].Kill();
  EXPECT_EQ(TweenEngine::Current().ActiveCount(), 100u);
  // Two short steps, since a single frame of 0.5 s would be cut short.
  world.Step(0.25);
  world.Step(0.25);
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(tweens[i].IsActive(), i % 3 == 0) << i;
    // Tween 150 stands at 75 after half its second, while tween 151 was killed before its first
    // frame and left its target at 0.
    EXPECT_FLOAT_EQ(targets[i]->LocalPosition().x, i % 3 == 0 ? i * 0.5f : 0.0f) << i;
  }
}

TEST_F(TweenEngineTest, AnIdFromAnEarlierWorldNamesNothingInALaterOne) {
  Tween old;
  {
    testing::TestWorld earlier;  // a world of its own, made current while it lives
    // Declared after the world, so it ends first and the outer world is current again before this
    // one goes.
    World::Scope use(earlier.Engine());
    old = Tweens::Scale(GameObject::Create("a").GetTransform(), 2.0f, 1);
    EXPECT_TRUE(old.IsActive());
  }
  Tween fresh = Tweens::Scale(GameObject::Create("b").GetTransform(), 2.0f, 1);
  // With equal indices, the rest of the id has to tell the old tween from the new one.
  EXPECT_EQ(fresh.Id().Index, old.Id().Index) << "the same slot is in use again";
  EXPECT_FALSE(old.IsActive());
  // Killing through the stale handle must not hit the tween that now uses the slot.
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
}  // namespace hopscape
