/*
 * Checks that start-up creates the GameFlowManager at once, brings in the Persistent scene over
 * the following frames, and skips the load when that scene is already present. The core scenes are
 * registered once for the suite, so each test can load them by name, step the world and count the
 * scenes called "Persistent".
 */
#include "core/Initialization.h"

#include <gtest/gtest.h>

#include "content/CoreScenes.h"
#include "content/StartupServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "round/GameFlowManager.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class InitializationTest : public testing::WorldTest {
 protected:
  static void SetUpTestSuite() { content::RegisterCoreScenes(); }
  std::size_t PersistentScenes() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < world.Scenes().SceneCount(); ++i)
      n += world.Scenes().GetSceneAt(i)->Name() == "Persistent";
    return n;
  }
};

TEST_F(InitializationTest, BringsUpTheFlowServiceAndThePersistentScene) {
  EXPECT_FALSE(Svc::Exists<GameFlowManager>());
  auto op = Initialization::InitializationOp(content::StartupServices());
  EXPECT_TRUE(Svc::Exists<GameFlowManager>()) << "before anything can raise a level start";
  EXPECT_FALSE(op.IsCompleted());
  // The step limit makes a start-up that never completes fail at the assertion below rather than
  // hang the run.
  for (int i = 0; i < 5 && !op.IsCompleted(); ++i) world.Step();
  ASSERT_TRUE(op.IsCompleted());
  EXPECT_TRUE(op.Result());
  EXPECT_EQ(PersistentScenes(), 1u);
  world.Step();
  // Its objects now survive scene changes.
  EXPECT_EQ(GameObject::Find("PersistScene")->GetScene(), &world.Scenes().SurvivingScene());
}

TEST_F(InitializationTest, DoesNotLoadThePersistentSceneTwice) {
  world.Scenes().LoadSceneAsync("Persistent");
  world.Step();
  auto op = Initialization::InitializationOp(content::StartupServices());
  EXPECT_TRUE(op.IsCompleted()) << "nothing to wait for";
  world.Frames(3);
  // Stepping on after completion would expose a second load that was merely queued.
  EXPECT_EQ(PersistentScenes(), 1u);
}

}  // namespace
}  // namespace hopscape
