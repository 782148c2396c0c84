/*
 * Checks layer lookups by name and by number, and masks built from them, including input that
 * matches no layer.
 */
#include "platform/physics/Layers.h"

#include <gtest/gtest.h>

#include <string>

namespace hopscape {
namespace {

TEST(PhysicsLayersTest, EveryNamedLayerRoundTripsThroughItsNumber) {
  const std::pair<const char*, int> table[] = {
      {"Default", Layers::DEFAULT},
      {"Player", Layers::PLAYER},
      {"Enemy", Layers::ENEMY},
      {"EnemyAttackHitbox", Layers::ENEMY_ATTACK_HITBOX},
      {"EnemyVulnerableHitbox", Layers::ENEMY_VULNERABLE_HITBOX},
      {"Debris", Layers::DEBRIS},
      {"UI", Layers::UI},
      {"Platforms", Layers::PLATFORMS},
      {"PlayerTriggers", Layers::PLAYER_TRIGGERS},
  };
  // Two names sharing one number would fail here, since the reverse lookup can return just one.
  for (auto [name, layer] : table) {
    EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
    EXPECT_EQ(Layers::LayerToName(layer), name) << layer;
  }
}

TEST(PhysicsLayersTest, UnknownNamesAndNumbersNameNothing) {
  EXPECT_EQ(Layers::NameToLayer("player"), -1) << "names are case-sensitive";
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  // 20 fits in a mask yet has no name; -1 is what a failed NameToLayer returns.
  EXPECT_EQ(Layers::LayerToName(20), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  // A bare 1u << 32 is undefined in C++, so 32 must give the empty mask.
  EXPECT_EQ(LayerMask::Of(32), LayerMask::Nothing());
}

TEST(PhysicsLayersTest, GetMaskSetsTheNamedBitsAndSkipsUnknownNames) {
  const LayerMask mask = LayerMask::GetMask({"Player", "Platforms", "NoSuchLayer"});
  // Comparing the whole value also catches a stray bit from the unknown name.
  EXPECT_EQ(mask.Value, (1u << Layers::PLAYER) | (1u << Layers::PLATFORMS));
  EXPECT_TRUE(mask.Contains(Layers::PLAYER));
  EXPECT_FALSE(mask.Contains(Layers::DEFAULT));
  EXPECT_FALSE(mask.Contains(40));
}

}  // namespace
}  // namespace hopscape
