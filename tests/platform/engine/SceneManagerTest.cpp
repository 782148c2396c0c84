/*
 * Checks how scenes are loaded, added and unloaded, and when this takes effect: requests are only
 * recorded, and a later world step carries them out. Three small scenes are registered once for
 * the whole suite, each with a root that reports to a global trace and a child. The fixture also
 * listens for changes of the active scene, so a test can compare callbacks, scene state and events
 * after stepping.
 */
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::Recorder;
using Trace = std::vector<std::string>;

// Global because the scene builders are registered once for the suite and keep its address, so it
// must outlive each fixture.
Trace g_trace;

struct SceneChangeLog {
  std::vector<std::pair<std::string, std::string>> Changes;
  SceneChangeLog() { SceneEvents::ActiveSceneChanged().Add(Me()); }
  ~SceneChangeLog() { SceneEvents::ActiveSceneChanged().Remove(Me()); }
  // Built anew for adding and for removing, so removal relies on two listeners with the same
  // object and method being equal. The listener holds this object's address, so the log must stay
  // where it was made while subscribed.
  Listener<ActiveSceneChange> Me() { return Listener<ActiveSceneChange>::Of<&SceneChangeLog::On>(this); }
  void On(const ActiveSceneChange& c) { Changes.emplace_back(c.Previous.Name, c.Current.Name); }
};

class SceneManagerTest : public testing::WorldTest {
 protected:
  static void SetUpTestSuite() {
    for (const char* name : {"Alpha", "Beta", "Overlay"}) {
      SceneManager::Register(name, [name = std::string(name)](Scene&) {
        auto& o = GameObject::Create(name + "Root");
        o.AddComponent<Recorder>(&g_trace, name);
        // The rest of the scene exists before anything awakes.
        GameObject::Create(name + "Second", &o.GetTransform());
      });
    }
  }
  // Lines from the previous test's teardown may still be in the trace, so it is emptied here.
  void SetUp() override { g_trace.clear(); }
  SceneManager& scenes = world.Scenes();
  SceneChangeLog changes;
};

TEST_F(SceneManagerTest, ASingleLoadReplacesTheScenesButKeepsSurvivingObjects) {
  auto& keeper = GameObject::Create("keeper");
  scenes.MarkSurvivesSceneChanges(keeper);
  auto& doomed = GameObject::Create("doomed");
  doomed.AddComponent<Recorder>(&g_trace, "doomed");
  scenes.LoadScene("Alpha");
  EXPECT_EQ(scenes.GetSceneByName("Alpha"), nullptr) << "done at the end of the frame";
  world.Step();
  ASSERT_NE(scenes.GetSceneByName("Alpha"), nullptr);
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Alpha");
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  // Only the last four lines count, since adding doomed already wrote its own Awake and OnEnable.
  // They show that the old scene is gone before the new one awakes.
  const Trace tail(g_trace.end() - 4, g_trace.end());
  EXPECT_EQ(tail, (Trace{"doomed.OnDisable", "doomed.OnDestroy", "Alpha.Awake", "Alpha.OnEnable"}));
  // The world starts in a scene named "Untitled", and a single load raises one change event, not
  // one for leaving and another for entering.
  EXPECT_EQ(changes.Changes, (std::vector<std::pair<std::string, std::string>>{{"Untitled", "Alpha"}}));
}

TEST_F(SceneManagerTest, AdditiveLoadsAndUnloadsAreDoneOnALaterFrame) {
  scenes.LoadScene("Alpha");
  world.Step();
  auto op = scenes.LoadSceneAsync("Overlay", LoadSceneMode::Additive);
  EXPECT_FALSE(op.IsDone());
  world.Step();
  EXPECT_TRUE(op.IsDone());
  EXPECT_TRUE(op.Succeeded());
  EXPECT_EQ(scenes.SceneCount(), 2u);
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Alpha") << "an additive load leaves the active scene";
  // OverlaySecond is a child of OverlayRoot, so it does not count as a root.
  ASSERT_EQ(scenes.GetSceneByName("Overlay")->GetRootGameObjects().size(), 1u);

  auto unload = scenes.UnloadSceneAsync("Alpha");
  world.Step();
  EXPECT_TRUE(unload.Succeeded());
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Overlay") << "unloading the active scene activates another";
  EXPECT_EQ(changes.Changes.back(), (std::pair<std::string, std::string>{"Alpha", "Overlay"}));
}

// Turns the operation into a task whose result can be read after stepping. A refused load must
// finish with false, or this would wait for ever.
Task<bool> AwaitLoad(AsyncOperation op) { co_return co_await op.GetTask(); }

TEST_F(SceneManagerTest, UnknownScenesAndTheLastSceneAreRefusedWithAnError) {
  testing::LogCapture log;
  auto missing = AwaitLoad(scenes.LoadSceneAsync("Nowhere"));
  // Untitled is the only scene at this point and the manager keeps at least one, so the unload is
  // refused.
  auto last = scenes.UnloadSceneAsync("Untitled");
  world.Step();
  world.Step();
  EXPECT_FALSE(missing.Result());
  EXPECT_FALSE(last.Succeeded());
  EXPECT_EQ(log.AtLeast(LogLevel::Error).size(), 2u);
  EXPECT_NE(scenes.GetSceneByName("Untitled"), nullptr);
}

TEST_F(SceneManagerTest, ObjectsMadeWhileAScenesBuildsBelongToIt) {
  scenes.LoadSceneAsync("Beta");
  world.Step();
  auto* root = GameObject::Find("BetaRoot");
  ASSERT_NE(root, nullptr);
  // The builder never names a scene; the object gets Beta because it was made while Beta was being
  // built.
  EXPECT_EQ(root->GetScene()->Name(), "Beta");
  EXPECT_EQ(root->GetTransform().ChildCount(), 1u);
}

}  // namespace
}  // namespace hopscape
