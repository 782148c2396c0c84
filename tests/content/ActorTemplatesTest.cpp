/*
 * Instantiates the goat, shades and creep templates by path and checks the wiring that gameplay
 * code reads from them: components, hit boxes, layers, accessory slots and sounds. The fixture
 * registers the templates before a test body runs, so the lookup helper finds them, and a second
 * helper reduces an actor's slots to a comparable list of types. Some templates refer to others,
 * and those links are checked by comparing template pointers.
 */
#include "content/ActorTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cosmetics/Accessorizer.h"
#include "cosmetics/Accessory.h"
#include "cosmetics/AccessorySlot.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterJump.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "round/Enemy.h"
#include "round/Player.h"
#include "support/TestWorld.h"

namespace hopscape::content {
namespace {

class ActorTemplatesTest : public testing::WorldTest {
 protected:
  // GoogleTest builds a new fixture for each test, after the base class, so the templates are
  // registered once per test and before the first Make.
  ActorTemplatesTest() { RegisterActorTemplates(); }

  // Precondition: `path` is already registered, because the result of Find is dereferenced without
  // a check.
  static GameObject& Make(std::string_view path) { return Templates::Instantiate(*Templates::Find(path)); }

  // Keeps the slot order, so the comparisons check the sequence as well as the set of types. The
  // object must carry an Accessorizer.
  static std::vector<AccessorySlotType> SlotTypes(const GameObject& object) {
    std::vector<AccessorySlotType> types;
    for (const Ref<AccessorySlot>& slot : object.GetComponent<Accessorizer>()->Slots()) types.push_back(slot->Type);
    return types;
  }
};

TEST_F(ActorTemplatesTest, TheGoatIsAPlayerWithItsThreeBoxesAndFourSlots) {
  GameObject& goat = Make(GOAT_TEMPLATE);
  const auto* player = goat.GetComponent<Player>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(goat.GetComponent<Character>()->Type(), CharacterType::Player);
  EXPECT_NE(goat.GetComponent<CharacterJump>(), nullptr);
  EXPECT_TRUE(player->AutoJump);
  // The wall box is the collider on the goat's own object and is solid; the other two boxes only
  // overlap, as triggers.
  EXPECT_EQ(player->WallCollider.Get(), goat.GetComponent<BoxCollider2D>());
  EXPECT_FALSE(player->WallCollider->IsTrigger());
  for (const BoxCollider2D* box : {player->AttackCollider.Get(), player->DefenseCollider.Get()}) {
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->GetGameObject().Layer(), Layers::PLAYER);
  }
  // y grows upwards, so the smaller Min.y belongs to the lower box.
  EXPECT_LT(player->AttackCollider->Bounds().Min.y, player->DefenseCollider->Bounds().Min.y) << "the feet are the lowest box";
  EXPECT_EQ(SlotTypes(goat), (std::vector<AccessorySlotType>{AccessorySlotType::Hat, AccessorySlotType::Shades,
                                                             AccessorySlotType::Cape, AccessorySlotType::Trail}));
  EXPECT_TRUE(player->Bleater->Clip().Valid());
  EXPECT_TRUE(player->ShadesRockedSound->Clip().Valid());
  EXPECT_NE(player->DamageFeedbacks.Get(), nullptr);
}

TEST_F(ActorTemplatesTest, TheShadesAbsorbAHitAndCountAsArmour) {
  GameObject& shades = Make(SHADES_TEMPLATE);
  const auto* accessory = shades.GetComponent<Accessory>();
  ASSERT_NE(accessory, nullptr);
  EXPECT_EQ(accessory->AnalyticsId, "Armor1x");
  EXPECT_TRUE(accessory->AbsorbsDamage);
  EXPECT_EQ(accessory->IdealSlotType, AccessorySlotType::Shades);
  // Pointer equality: the goat has to hold the very template that Find returns, not an equal copy.
  EXPECT_EQ(Make(GOAT_TEMPLATE).GetComponent<Player>()->ShadesResource, Templates::Find(SHADES_TEMPLATE));
}

TEST_F(ActorTemplatesTest, TheCreepHasItsHitBoxesOnTheirLayersAndAHat) {
  GameObject& creep = Make(PEA_TEMPLATE);
  const auto* enemy = creep.GetComponent<Enemy>();
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(creep.Tag(), "Enemy");
  EXPECT_EQ(enemy->DefenseCollider->GetGameObject().Layer(), Layers::ENEMY_VULNERABLE_HITBOX);
  EXPECT_EQ(enemy->AttackCollider->GetGameObject().Layer(), Layers::ENEMY_ATTACK_HITBOX);
  EXPECT_GT(enemy->DefenseCollider->Bounds().Max.y, enemy->AttackCollider->Bounds().Max.y) << "the vulnerable box is on top";
  EXPECT_NE(enemy->Health(), nullptr);
  EXPECT_EQ(SlotTypes(creep), std::vector<AccessorySlotType>{AccessorySlotType::Hat});
  EXPECT_EQ(enemy->HatResource, Templates::Find(CREEP_HAT_TEMPLATE));
}

}  // namespace
}  // namespace hopscape::content
