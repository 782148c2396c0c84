/*
 * Exercises a HyperPool that hands out copies of templates through the ObjectPools parented under
 * it. A test builds the HyperPool, adds child pools if it needs them and then steps the world,
 * since filling and the start-up task belong to that first frame. From then on Get finds or makes
 * the pool for a template, and GiveBack sends a copy home or destroys it. Copies record in
 * g_startupDoneWhileBuilding whether start-up had already finished when they were built.
 */
#include "core/HyperPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// What every copy built saw of the start-up task while it was being built.
std::vector<bool> g_startupDoneWhileBuilding;

// Runs as the template's builder, once for each copy made; a missing HyperPool is recorded as
// false too.
void NoteStartup(GameObject&) {
  HyperPool* hyper = HyperPool::Instance();
  g_startupDoneWhileBuilding.push_back(hyper && hyper->StartupTask().IsCompleted());
}

class HyperPoolTest : public testing::WorldTest {
 protected:
  static void SetUpTestSuite() {
    Templates::Register("Tests/HyperPool/Creep", NoteStartup);
    Templates::Register("Tests/HyperPool/Gem", NoteStartup);
    Templates::Register("Tests/HyperPool/Skins/Creep", NoteStartup);
  }
  void SetUp() override { g_startupDoneWhileBuilding.clear(); }

  static const Template* Creep() { return Templates::Find("Tests/HyperPool/Creep"); }
  static const Template* Gem() { return Templates::Find("Tests/HyperPool/Gem"); }

  static HyperPool& MakeHyperPool() { return GameObject::Create("HyperPool").AddComponent<HyperPool>(); }
  // Call it before the first Step, because start-up uses Resource and AmountToPool then. The pool
  // has to be a child of the HyperPool to be one of its own.
  static ObjectPool& AddPool(HyperPool& hyper, const Template* resource, int amount) {
    auto& pool = GameObject::Create(resource->Name() + " Pool", &hyper.GetTransform()).AddComponent<ObjectPool>();
    pool.Resource = resource;
    pool.AmountToPool = amount;
    return pool;
  }
  static std::vector<std::string> Names(const ObjectPool& pool) {
    std::vector<std::string> names;
    for (GameObject* copy : pool.GetAllObjects()) names.push_back(copy->Name());
    return names;
  }
};

TEST_F(HyperPoolTest, StartupFillsEveryPoolBeforeTheTaskCompletes) {
  auto& hyper = MakeHyperPool();
  auto& creeps = AddPool(hyper, Creep(), 3);
  auto& gems = AddPool(hyper, Gem(), 2);
  // This copy of the task is taken before the frame and still sees the completion, so it shares
  // its state with the one the HyperPool holds.
  const Task<bool> startup = hyper.StartupTask();
  EXPECT_FALSE(startup.IsCompleted());
  world.Step();
  ASSERT_TRUE(startup.IsCompleted());
  EXPECT_TRUE(startup.Result());
  EXPECT_EQ(Names(creeps), (std::vector<std::string>{"Creep_Pooled_0", "Creep_Pooled_1", "Creep_Pooled_2"}));
  EXPECT_EQ(gems.GetAllObjects().size(), 2u);
  // 3 creeps and 2 gems make 5 builds, none of which saw the task completed.
  EXPECT_EQ(g_startupDoneWhileBuilding, std::vector<bool>(5, false));
}

TEST_F(HyperPoolTest, WithoutImmediatePreloadTheTaskCompletesAtStartWithEmptyPools) {
  auto& hyper = MakeHyperPool();
  hyper.ImmediatePreload = false;
  auto& creeps = AddPool(hyper, Creep(), 3);
  world.Step();
  ASSERT_TRUE(hyper.StartupTask().IsCompleted());
  EXPECT_TRUE(hyper.StartupTask().Result());
  EXPECT_TRUE(creeps.GetAllObjects().empty());
}

TEST_F(HyperPoolTest, GetUsesThePoolOfATemplateWithTheSameName) {
  auto& hyper = MakeHyperPool();
  auto& creeps = AddPool(hyper, Creep(), 1);
  world.Step();
  // This template has another path, but its name is also Creep, and pools are matched by name.
  GameObject* copy = hyper.Get(Templates::Find("Tests/HyperPool/Skins/Creep"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy, creeps.GetAllObjects().front());
  EXPECT_EQ(hyper.GetTransform().ChildCount(), 1u) << "no second pool";
}

TEST_F(HyperPoolTest, ATemplateNoPoolKnowsGetsItsOwnPoolOnFirstUse) {
  auto& hyper = MakeHyperPool();
  world.Step();
  GameObject* first = hyper.Get(Gem());
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(hyper.GetTransform().ChildCount(), 1u);
  GameObject& holder = hyper.GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(holder.Name(), "Gem Pool");
  auto* pool = holder.GetComponent<ObjectPool>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Resource, Gem());
  // A pool made on demand preloads nothing; its copies are made as Get needs them.
  EXPECT_EQ(pool->AmountToPool, 0);
  EXPECT_EQ(first->GetTransform().Parent(), &holder.GetTransform());
  // Activating marks the copy as taken; without it the second Get would return the first copy
  // again.
  first->SetActive(true);
  GameObject* second = hyper.Get(Gem());
  EXPECT_NE(second, first);
  EXPECT_EQ(pool->GetAllObjects(), (std::vector<GameObject*>{first, second}));
  EXPECT_EQ(hyper.GetTransform().ChildCount(), 1u);
}

TEST_F(HyperPoolTest, GiveBackReturnsACopyToThePoolThatMadeIt) {
  auto& hyper = MakeHyperPool();
  AddPool(hyper, Gem(), 1);
  // The Gem pool comes first, so handing the copy to whichever pool is found first would fail the
  // check on its parent.
  auto& creeps = AddPool(hyper, Creep(), 1);
  world.Step();
  GameObject* copy = hyper.Get(Creep());
  auto& goat = GameObject::Create("Goat");
  copy->GetTransform().SetParent(&goat.GetTransform());
  copy->SetActive(true);
  hyper.GiveBack(*copy);
  EXPECT_EQ(copy->GetTransform().Parent(), &creeps.GetTransform());
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(hyper.Get(Creep()), copy);
}

TEST_F(HyperPoolTest, GiveBackOfAnObjectNoPoolOwnsLogsAnErrorAndDestroysIt) {
  testing::LogCapture log;
  auto& hyper = MakeHyperPool();
  world.Step();
  // Ref follows the object without keeping it alive. The destruction has taken effect after the
  // next Step, so Alive is checked only then.
  Ref<GameObject> stray = &GameObject::Create("Stray");
  hyper.GiveBack(*stray);
  EXPECT_EQ(log.AtLeast(LogLevel::Error), (std::vector<std::string>{"Stray was not found in a pool."}));
  world.Step();
  EXPECT_FALSE(stray.Alive());
}

TEST_F(HyperPoolTest, WithPoolingOffGetMakesFreshCopiesAndGiveBackDestroysAnything) {
  testing::LogCapture log;
  auto& hyper = MakeHyperPool();
  // Switched off before the first Step, yet start-up still fills the pool: the test takes that one
  // copy from creeps further down.
  hyper.Enabled = false;
  auto& creeps = AddPool(hyper, Creep(), 1);
  world.Step();
  Ref<GameObject> a = hyper.Get(Creep());
  Ref<GameObject> b = hyper.Get(Creep());
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b) << "a fresh copy each time, taken or not";
  EXPECT_EQ(a->GetComponent<PooledObject>(), nullptr);
  EXPECT_FALSE(a->ActiveSelf());
  Ref<GameObject> pooled = creeps.GetAllObjects().front();
  hyper.GiveBack(*a);
  hyper.GiveBack(*pooled);
  world.Step();
  EXPECT_FALSE(a.Alive());
  EXPECT_FALSE(pooled.Alive()) << "destroyed even though a pool made it";
  EXPECT_TRUE(b.Alive());
  EXPECT_TRUE(log.AtLeast(LogLevel::Error).empty());
}

TEST_F(HyperPoolTest, InstanceIsTheFirstAwakeHyperPoolUntilItIsDestroyed) {
  EXPECT_EQ(HyperPool::Instance(), nullptr);
  auto& first = MakeHyperPool();
  EXPECT_EQ(HyperPool::Instance(), &first);
  testing::LogCapture log;
  MakeHyperPool();
  EXPECT_EQ(HyperPool::Instance(), &first);
  EXPECT_FALSE(log.AtLeast(LogLevel::Warning).empty());
  // Destroys at once, so no frame has to pass before Instance is cleared.
  Object::DestroyImmediate(&first.GetGameObject());
  EXPECT_EQ(HyperPool::Instance(), nullptr);
}

}  // namespace
}  // namespace hopscape
