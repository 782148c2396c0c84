/*
 * Checks that a registered builder function can be found by path and turned into a live object
 * whose components wake only once the whole tree exists. The suite registers its templates once,
 * and the tests share them, looking them up by full path or by folder. Needy records in Awake what
 * it could see at that moment, which is how the tests tell when waking happened.
 */
#include "platform/engine/Templates.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class Partner : public Component {};

// Finds its partner in Awake: only works if the whole template exists by then.
class Needy : public Component {
 public:
  bool FoundPartner = false;
  Vector3 PositionAtAwake;

 protected:
  void Awake() override {
    // Runs once per instance and keeps the result, so a partner that appears later would not
    // change it.
    FoundPartner = GetGameObject().GetComponentInChildren<Partner>(true) != nullptr;
    PositionAtAwake = GetTransform().Position();
  }
};

class TemplatesTest : public testing::WorldTest {
 protected:
  static void SetUpTestSuite() {
    Templates::Register("Tests/Templates/Creeps/Pea", [](GameObject& root) {
      root.AddComponent<Needy>();
      // The partner sits on a child created after Needy was added, so waking during the build
      // would miss it.
      auto& hat = GameObject::Create("Hat", &root.GetTransform());
      hat.AddComponent<Partner>();
    });
    Templates::Register("Tests/Templates/Creeps/Potato", [](GameObject&) {});
    // Lies outside the Creeps folder and must not turn up in the FindAll result.
    Templates::Register("Dialogs/Prompt/PromptDialog", [](GameObject&) {});
  }
};

TEST_F(TemplatesTest, InstancesAreBuiltWholeBeforeTheyAwake) {
  const Template* pea = Templates::Find("Tests/Templates/Creeps/Pea");
  ASSERT_NE(pea, nullptr);
  EXPECT_EQ(pea->Name(), "Pea");
  auto& copy = Templates::Instantiate(*pea, Vector3{3, 4, 0}, Quaternion::Identity());
  auto* needy = copy.GetComponent<Needy>();
  ASSERT_NE(needy, nullptr);
  EXPECT_TRUE(needy->FoundPartner);
  // The position is already set when Awake runs, not applied afterwards.
  EXPECT_EQ(needy->PositionAtAwake, (Vector3{3, 4, 0}));
  EXPECT_EQ(copy.Name(), "Pea");
}

TEST_F(TemplatesTest, PathsFindOneTemplateOrAllUnderAFolder) {
  EXPECT_EQ(Templates::Find("Tests/Templates/Creeps/Nothing"), nullptr);
  const auto creeps = Templates::FindAll("Tests/Templates/Creeps");
  ASSERT_EQ(creeps.size(), 2u);
  EXPECT_EQ(creeps[0]->Name(), "Pea");
  EXPECT_EQ(creeps[1]->Name(), "Potato");
  EXPECT_TRUE(Templates::FindAll("Tests/Templates/Cree").empty()) << "folders match whole names";
}

TEST_F(TemplatesTest, AnInstanceUnderAnInactiveParentWaitsToAwake) {
  auto& holder = GameObject::Create("holder");
  holder.SetActive(false);
  auto& copy = Templates::Instantiate(*Templates::Find("Tests/Templates/Creeps/Pea"), &holder.GetTransform());
  EXPECT_FALSE(copy.ActiveInHierarchy());
  // False here means that Awake has not run, since the hat is already built; activating the holder
  // triggers it.
  EXPECT_FALSE(copy.GetComponent<Needy>()->FoundPartner);
  holder.SetActive(true);
  EXPECT_TRUE(copy.GetComponent<Needy>()->FoundPartner);
}

}  // namespace
}  // namespace hopscape
