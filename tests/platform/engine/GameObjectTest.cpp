/*
 * Checks the life of game objects and their components: callback order, activation through the
 * hierarchy, destruction, lookups, coroutines and failing callbacks. Recorder components write
 * "label.Callback" lines into the fixture's trace, and a test compares that trace after each
 * action or world step. Some callbacks run at once inside AddComponent, SetActive or
 * DestroyImmediate, while Start, Update and LateUpdate need a step, so the point at which the
 * trace is read matters as much as its content.
 */
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Waits.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::Recorder;
using Trace = std::vector<std::string>;

class GameObjectTest : public ::testing::Test {
 protected:
  Trace trace;  // outlives the world, whose teardown still reports
  testing::TestWorld world;
  Recorder& Add(GameObject& o, const std::string& label) { return o.AddComponent<Recorder>(&trace, label); }
  // Hands over the trace and leaves it empty, so each comparison covers only the callbacks since
  // the one before.
  Trace Take() { return std::exchange(trace, {}); }
};

TEST_F(GameObjectTest, LifecycleRunsInOrderAcrossFrames) {
  auto& o = GameObject::Create("o");
  Add(o, "a");
  Add(o, "b");
  // Awake and OnEnable run inside AddComponent, so a has finished both before b is added. No step
  // is needed to see them.
  EXPECT_EQ(Take(), (Trace{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  world.Step();
  // Callbacks go phase by phase, not component by component: both Starts come before the first
  // Update, and both Updates before the first LateUpdate.
  EXPECT_EQ(Take(), (Trace{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  world.Step();
  EXPECT_EQ(Take(), (Trace{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  Object::DestroyImmediate(&o);
  // Both components are disabled before either is destroyed, so an OnDestroy never sees an enabled
  // sibling here.
  EXPECT_EQ(Take(), (Trace{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
}

TEST_F(GameObjectTest, ActivationCascadesParentsFirstAndAwakesOnFirstActivation) {
  auto& parent = GameObject::Create("parent");
  parent.SetActive(false);
  auto& child = GameObject::Create("child", &parent.GetTransform());
  Add(parent, "p");
  Add(child, "c");
  EXPECT_TRUE(trace.empty()) << "nothing awakes under an inactive parent";
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  // The child was active in itself all along and was held back only by its parent, so activating
  // the parent awakes both, parent first.
  EXPECT_EQ(Take(), (Trace{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(Take(), (Trace{"p.OnDisable", "c.OnDisable"}));
  // The parent is already inactive, so this changes only the child's own flag and no callback is
  // due. The next activation also shows that p does not awake a second time.
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Trace{"p.OnEnable"})) << "an inactive child stays out";
}

TEST_F(GameObjectTest, ADisabledComponentAwakesButNeverStartsOrUpdatesUntilEnabled) {
  auto& o = GameObject::Create("o");
  // The object is made inactive first so that r can be disabled before it awakes. On an active
  // object AddComponent would already have run OnEnable.
  o.SetActive(false);
  auto& r = Add(o, "r");
  r.SetEnabled(false);
  o.SetActive(true);
  world.Step();
  EXPECT_EQ(Take(), (Trace{"r.Awake"}));
  r.SetEnabled(true);
  world.Step();
  EXPECT_EQ(Take(), (Trace{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(GameObjectTest, RefsReadAsGoneRightAfterDestructionAndDestroyWaitsForTheFrameEnd) {
  auto& o = GameObject::Create("o");
  auto& r = Add(o, "r");
  Ref<GameObject> object = o;
  Ref<Recorder> component = r;
  Object::Destroy(&o);
  EXPECT_TRUE(object.Alive()) << "Destroy takes effect at the end of the frame";
  world.Step();
  EXPECT_FALSE(object.Alive());
  EXPECT_FALSE(component.Alive());
  // Going through a dead Ref throws instead of touching the old component, so callers can catch
  // the error.
  EXPECT_THROW(component->Label(), MissingObjectError);
  // A new object never answers to an old handle, even in a reused slot.
  auto& again = GameObject::Create("again");
  EXPECT_FALSE(object.Alive());
  EXPECT_NE(Ref<GameObject>(again), object);
}

TEST_F(GameObjectTest, DestroyingAComponentLeavesItsObject) {
  auto& o = GameObject::Create("o");
  auto& a = Add(o, "a");
  Add(o, "b");
  // Drops the lines from adding the components, leaving only the destruction to compare.
  Take();
  Object::DestroyImmediate(&a);
  EXPECT_EQ(Take(), (Trace{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(o.ComponentCount(), 1u);
  EXPECT_EQ(o.GetComponent<Recorder>()->Label(), "b");
}

// Destroys its own object from inside its Update: the frame must go on safely.
class SelfDestroyer : public Component, public IUpdate {
 public:
  void Update() override {
    Object::DestroyImmediate(&GetGameObject());
    ++Updates;  // still running on the destroyed object's memory: it must not be freed yet
  }
  int Updates = 0;
};

TEST_F(GameObjectTest, AnObjectMayDestroyItselfDuringItsUpdate) {
  auto& o = GameObject::Create("o");
  o.AddComponent<SelfDestroyer>();
  auto& other = GameObject::Create("other");
  Add(other, "x");
  // The first step destroys o in the middle of the Update phase and must still reach x; the second
  // shows that later frames run too. Together they give two x.Update lines.
  world.Step();
  world.Step();
  EXPECT_EQ(GameObject::Find("o"), nullptr);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "x.Update"), 2);
}

TEST_F(GameObjectTest, LookupsFindComponentsOnTheObjectItsChildrenAndItsAncestors) {
  auto& root = GameObject::Create("root");
  auto& mid = GameObject::Create("mid", &root.GetTransform());
  auto& leaf = GameObject::Create("leaf", &mid.GetTransform());
  auto& hidden = GameObject::Create("hidden", &root.GetTransform());
  Add(mid, "mid");
  Add(hidden, "hidden");
  hidden.SetActive(false);
  // The leaf has no Recorder of its own, so the search climbs to mid.
  EXPECT_EQ(leaf.GetComponentInParent<Recorder>()->Label(), "mid");
  EXPECT_EQ(root.GetComponentInChildren<Recorder>()->Label(), "mid");
  std::vector<Recorder*> all;
  root.GetComponentsInChildren<Recorder>(all);
  EXPECT_EQ(all.size(), 1u) << "inactive objects are skipped unless asked";
  all.clear();
  root.GetComponentsInChildren<Recorder>(all, true);
  EXPECT_EQ(all.size(), 2u);
  // The upward search does not look down: the root has children with Recorders but none on itself,
  // and no parent.
  EXPECT_EQ(root.GetComponentInParent<Recorder>(), nullptr);
  leaf.SetTag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), &leaf);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr) << "Find sees active objects only";
}

class Blinker : public Component {
 public:
  int Blinks = 0;
  // Never finishes by itself, so whatever ends it must come from outside, which is what the
  // coroutine test relies on.
  Task<void> Blink() {
    for (;;) {
      co_await WaitGameSeconds(0.1);
      ++Blinks;
    }
  }
};

TEST_F(GameObjectTest, TheMadeCountMovesForNewObjectsOnly) {
  // A searcher that skips its search while the count stands still must not miss a new object, a
  // child included, and need not search again for components, assets or destruction.
  const std::uint64_t before = GameObject::MadeCount();
  auto& o = GameObject::Create("o");
  GameObject::Create("child", &o.GetTransform());
  EXPECT_EQ(GameObject::MadeCount(), before + 2);
  // Object::MadeCount also moves for a component, unlike GameObject::MadeCount, which counts the
  // object and its child as 2 and ignores the Recorder.
  const std::uint64_t objectsBefore = Object::MadeCount();
  Add(o, "a");
  EXPECT_GT(Object::MadeCount(), objectsBefore);
  Object::DestroyImmediate(&o);
  EXPECT_EQ(GameObject::MadeCount(), before + 2);
}

TEST_F(GameObjectTest, CoroutinesStopWhenTheObjectIsDeactivatedOrDestroyed) {
  auto& o = GameObject::Create("o");
  auto& b = o.AddComponent<Blinker>();
  b.StartCoroutine([&b] { return b.Blink(); });
  world.Step(0.1);
  EXPECT_EQ(b.Blinks, 1);
  b.SetEnabled(false);  // disabling the component alone does not stop them
  world.Step(0.1);
  EXPECT_EQ(b.Blinks, 2);
  // Deactivating the object ends the coroutine, so the count stays at 2 although another 0.1
  // seconds pass.
  o.SetActive(false);
  world.Step(0.1);
  EXPECT_EQ(b.Blinks, 2);
  testing::LogCapture log;
  // Starting on an inactive object is refused with a log line and a handle that is not running,
  // not with an exception.
  auto refused = b.StartCoroutine([&b] { return b.Blink(); });
  EXPECT_FALSE(refused.Running());
  EXPECT_TRUE(log.Contains("inactive"));
  o.SetActive(true);
  b.StartCoroutine([&b] { return b.Blink(); });
  Object::DestroyImmediate(&o);
  world.Step(0.1);
  // The pending count is checked because b is destroyed by now and its Blinks may no longer be
  // read.
  EXPECT_EQ(Scheduler::Main().PendingCount(), 0u) << "the destroyed object's coroutine is gone";
}

class Faulty : public Component, public IUpdate {
 public:
  void Update() override { throw std::runtime_error("faulty update"); }
};

TEST_F(GameObjectTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
  testing::LogCapture log;
  // The failing object is made first, so that g's Update is expected after the exception and shows
  // that the phase was not cut short.
  GameObject::Create("bad").AddComponent<Faulty>();
  Add(GameObject::Create("good"), "g");
  world.Step();
  EXPECT_TRUE(log.Contains("faulty update"));
  EXPECT_NE(std::find(trace.begin(), trace.end(), "g.Update"), trace.end());
}

}  // namespace
}  // namespace hopscape
