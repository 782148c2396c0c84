/*
 * Exercises ObjectPool from the first copy to its return. A copy counts as free while its own
 * active flag is off: Get returns a free copy or makes one and runs its PoolStart hooks, the taker
 * activates it, and GiveBack puts it back under the pool, inactive, before PoolDestroy runs. The
 * Hooked components write these calls into g_trace; tests read and empty it with Take, so an
 * expectation covers just the calls since the last one.
 */
#include "core/ObjectPool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/IPoolable.h"
#include "core/PooledObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using Trace = std::vector<std::string>;
// Global because the template builders create the components and run outside any test object.
// SetUp empties it.
Trace g_trace;

// Writes its pool hooks into the trace, noting when its object is not in the state the hook
// promises (inactive and at home under its pool when given back).
class Hooked : public Component, public IPoolable {
 public:
  explicit Hooked(std::string label) : _label(std::move(label)) {}
  // The suffix appears only when the state is wrong, so an exact match on the plain text also
  // proves that the object was inactive.
  void PoolStart() override { g_trace.push_back(_label + ".PoolStart" + (GetGameObject().ActiveSelf() ? " (active)" : "")); }
  void PoolDestroy() override {
    const Transform* parent = GetTransform().Parent();
    const bool home = parent && parent->GetGameObject().GetComponent<ObjectPool>();
    g_trace.push_back(_label + ".PoolDestroy" + (GetGameObject().ActiveSelf() ? " (active)" : "") +
                      (home ? "" : " (away)"));
  }

 protected:
  void Awake() override { g_trace.push_back(_label + ".Awake"); }

 private:
  std::string _label;
};

// A separate type with the same hooks: calls grouped by component type would give a, c, b instead
// of a, b, c.
class OtherHooked : public Hooked {
 public:
  using Hooked::Hooked;
};

class Plain : public Component {};

// Throws in PoolStart, to show that the Hooked added after it in the Faulty template still gets
// its call.
class Faulty : public Component, public IPoolable {
 public:
  void PoolStart() override { throw std::runtime_error("no hat"); }
  void PoolDestroy() override {}
};

class ObjectPoolTest : public testing::WorldTest {
 protected:
  // Registered once for the suite, since templates stay registered for the whole process.
  static void SetUpTestSuite() {
    // Two components of one type, and a plain one between the poolable ones.
    Templates::Register("Tests/ObjectPool/Creep", [](GameObject& root) {
      root.AddComponent<Hooked>("a");
      root.AddComponent<Plain>();
      root.AddComponent<OtherHooked>("b");
      root.AddComponent<Hooked>("c");
      GameObject::Create("Hat", &root.GetTransform());
    });
    Templates::Register("Tests/ObjectPool/Elsewhere/Creep", [](GameObject&) {});
    Templates::Register("Tests/ObjectPool/Gem", [](GameObject&) {});
    Templates::Register("Tests/ObjectPool/Faulty", [](GameObject& root) {
      root.AddComponent<Faulty>();
      root.AddComponent<Hooked>("after");
    });
  }
  void SetUp() override { g_trace.clear(); }

  // The pool starts empty whatever the amount; copies appear when a test calls FillImmediately,
  // Get or CreateUnpooled.
  static ObjectPool& MakePool(const char* path = "Tests/ObjectPool/Creep", int amount = 0) {
    auto& pool = GameObject::Create("Creep Pool").AddComponent<ObjectPool>();
    pool.Resource = Templates::Find(path);
    pool.AmountToPool = amount;
    return pool;
  }
  static std::vector<std::string> Names(const ObjectPool& pool) {
    std::vector<std::string> names;
    for (GameObject* copy : pool.GetAllObjects()) names.push_back(copy->Name());
    return names;
  }
  // Returns the trace so far and leaves it empty for the next check.
  static Trace Take() { return std::exchange(g_trace, {}); }
};

TEST_F(ObjectPoolTest, GetHandsOutTheSameFreeCopyUntilItIsActivated) {
  auto& pool = MakePool();
  GameObject* first = pool.Get();
  ASSERT_NE(first, nullptr);
  // Get itself reserves nothing: until it is activated, the copy still counts as free.
  EXPECT_EQ(pool.Get(), first);
  first->SetActive(true);
  GameObject* second = pool.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(pool.GetAllObjects(), (std::vector<GameObject*>{first, second}));
  second->SetActive(true);
  first->SetActive(false);
  EXPECT_EQ(pool.Get(), first) << "a copy its user deactivated is free again";
}

TEST_F(ObjectPoolTest, ATakenCopyUnderAnInactiveParentStaysTaken) {
  auto& pool = MakePool();
  GameObject* copy = pool.Get();
  auto& goat = GameObject::Create("Goat");
  copy->GetTransform().SetParent(&goat.GetTransform());
  copy->SetActive(true);
  // The goat makes the copy inactive in the scene, but the copy's own flag stays on, and that flag
  // is what the pool goes by.
  goat.SetActive(false);
  EXPECT_NE(pool.Get(), copy);
}

TEST_F(ObjectPoolTest, CopiesWakeWhenMadeAndWaitInactiveUnderThePool) {
  auto& pool = MakePool();
  GameObject* copy = pool.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Creep_Pooled_0");
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetTransform().Parent(), &pool.GetTransform());
  EXPECT_EQ(pool.GetTransform().ChildCount(), 1u) << "nothing else is left under the pool";
  ASSERT_NE(copy->GetComponent<PooledObject>(), nullptr);
  EXPECT_EQ(copy->GetComponent<PooledObject>()->ObjectPool.Get(), &pool);
  // Awake has run by the time the taker's PoolStart comes, as for any instance.
  EXPECT_EQ(Take(), (Trace{"a.Awake", "b.Awake", "c.Awake", "a.PoolStart", "b.PoolStart", "c.PoolStart"}));
  copy->SetActive(true);
  EXPECT_TRUE(Take().empty()) << "a copy wakes once";
}

TEST_F(ObjectPoolTest, GiveBackBringsTheCopyHomeInactiveThenCallsPoolDestroyInComponentOrder) {
  auto& pool = MakePool();
  GameObject* copy = pool.Get();
  auto& goat = GameObject::Create("Goat");
  copy->GetTransform().SetParent(&goat.GetTransform());
  copy->GetTransform().SetLocalScale(Vector3{2, 2, 1});
  // The copy's scale in the world is now 2 * 3 = 6; keeping that on the way home would leave a
  // local scale of 6.
  goat.GetTransform().SetLocalScale(Vector3{3, 3, 1});
  copy->SetActive(true);
  // Drops the Awake and PoolStart lines so that only the calls made by GiveBack remain.
  Take();
  pool.GiveBack(*copy);
  EXPECT_EQ(Take(), (Trace{"a.PoolDestroy", "b.PoolDestroy", "c.PoolDestroy"}));
  EXPECT_EQ(copy->GetTransform().Parent(), &pool.GetTransform());
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetTransform().LocalScale(), (Vector3{2, 2, 1})) << "its own scale, not the goat's";
  EXPECT_EQ(pool.Get(), copy);
  EXPECT_EQ(Take(), (Trace{"a.PoolStart", "b.PoolStart", "c.PoolStart"}));
}

TEST_F(ObjectPoolTest, FillImmediatelyAddsAmountToPoolSleepingCopiesEachTime) {
  auto& pool = MakePool("Tests/ObjectPool/Creep", 3);
  pool.FillImmediately();
  EXPECT_EQ(Names(pool), (std::vector<std::string>{"Creep_Pooled_0", "Creep_Pooled_1", "Creep_Pooled_2"}));
  for (GameObject* copy : pool.GetAllObjects()) EXPECT_FALSE(copy->ActiveSelf());
  for (const auto& line : Take()) EXPECT_EQ(line.find("PoolStart"), std::string::npos) << "filling hands nothing out";
  // The amount is added, not topped up to: 3 copies become 6, and the numbering goes on at 3.
  pool.FillImmediately();
  EXPECT_EQ(pool.GetAllObjects().size(), 6u);
  EXPECT_EQ(Names(pool).back(), "Creep_Pooled_5");
}

TEST_F(ObjectPoolTest, CreateUnpooledMakesACopyThePoolDoesNotKeep) {
  auto& pool = MakePool("Tests/ObjectPool/Creep", 1);
  pool.FillImmediately();
  GameObject* loose = pool.CreateUnpooled();
  ASSERT_NE(loose, nullptr);
  // Takes the next number after Creep_Pooled_0 although the pool won't list it.
  EXPECT_EQ(loose->Name(), "Creep_Pooled_1");
  EXPECT_EQ(loose->GetTransform().Parent(), &pool.GetTransform());
  EXPECT_FALSE(loose->ActiveSelf());
  EXPECT_EQ(loose->GetComponent<PooledObject>(), nullptr);
  EXPECT_EQ(pool.GetAllObjects().size(), 1u);
  // Being inactive and under the pool is not enough to be handed out; the copy must be one the
  // pool keeps.
  EXPECT_NE(pool.Get(), loose);
}

TEST_F(ObjectPoolTest, DestroyedCopiesAreReplaced) {
  auto& pool = MakePool();
  // The dead copy must not stay in the list: afterwards it holds the new one alone.
  Object::DestroyImmediate(pool.Get());
  GameObject* copy = pool.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(pool.GetAllObjects(), (std::vector<GameObject*>{copy}));
}

TEST_F(ObjectPoolTest, IsForResourceMatchesTemplatesByName) {
  auto& pool = MakePool();
  struct Case {
    const char* Path;
    bool Matches;
  };
  // Elsewhere/Creep is another template with the same last path part, and that part is the name
  // compared.
  for (const Case& c : {Case{"Tests/ObjectPool/Creep", true}, Case{"Tests/ObjectPool/Elsewhere/Creep", true},
                        Case{"Tests/ObjectPool/Gem", false}})
    EXPECT_EQ(pool.IsForResource(Templates::Find(c.Path)), c.Matches) << c.Path;
  EXPECT_FALSE(pool.IsForResource(nullptr));
  pool.Resource = nullptr;
  EXPECT_FALSE(pool.IsForResource(Templates::Find("Tests/ObjectPool/Creep")));
}

TEST_F(ObjectPoolTest, APoolWithoutATemplateLogsAnErrorAndGivesNothing) {
  testing::LogCapture log;
  auto& pool = MakePool();
  pool.Resource = nullptr;
  pool.AmountToPool = 2;
  EXPECT_EQ(pool.Get(), nullptr);
  EXPECT_EQ(pool.CreateUnpooled(), nullptr);
  pool.FillImmediately();
  EXPECT_TRUE(pool.GetAllObjects().empty());
  EXPECT_FALSE(log.AtLeast(LogLevel::Error).empty());
}

TEST_F(ObjectPoolTest, AFailingHookIsLoggedAndTheOthersStillRun) {
  testing::LogCapture log;
  auto& pool = MakePool("Tests/ObjectPool/Faulty");
  // The throwing hook costs neither the copy nor the later hooks; its message only goes to the
  // log.
  EXPECT_NE(pool.Get(), nullptr);
  EXPECT_EQ(Take(), (Trace{"after.Awake", "after.PoolStart"}));
  EXPECT_TRUE(log.Contains("no hat"));
}

}  // namespace
}  // namespace hopscape
