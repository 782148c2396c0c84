/*
 * Checks the lookup between layer names and layer numbers, and the bit masks built from them.
 * Unknown names give -1, unknown numbers give an empty name, and masks skip what they cannot place
 * rather than failing.
 */
#include "platform/physics/Layers.h"

#include <gtest/gtest.h>

#include <string>

namespace hopscape {
namespace {

TEST(PhysicsLayersTest, EveryNamedLayerRoundTripsThroughItsNumber) {
  const std::pair<const char*, int> table[] = {
      {"Default", Layers::Default},
      {"Player", Layers::Player},
      {"Enemy", Layers::Enemy},
      {"EnemyAttackHitbox", Layers::EnemyAttackHitbox},
      {"EnemyVulnerableHitbox", Layers::EnemyVulnerableHitbox},
      {"Debris", Layers::Debris},
      {"UI", Layers::UI},
      {"Platforms", Layers::Platforms},
  };
  for (auto [name, layer] : table) {
    EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
    EXPECT_EQ(Layers::LayerToName(layer), name) << layer;
  }
}

TEST(PhysicsLayersTest, UnknownNamesAndNumbersNameNothing) {
  EXPECT_EQ(Layers::NameToLayer("player"), -1) << "names are case-sensitive";
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::LayerToName(20), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  // A layer is one bit of the mask. Shifting a 32-bit value by 32 or more is undefined in C++, so
  // numbers past the end need their own answer, here the empty mask.
  EXPECT_EQ(LayerMask::Of(32), LayerMask::Nothing());
}

TEST(PhysicsLayersTest, GetMaskSetsTheNamedBitsAndSkipsUnknownNames) {
  const LayerMask mask = LayerMask::GetMask({"Player", "Platforms", "NoSuchLayer"});
  EXPECT_EQ(mask.Value, (1u << Layers::Player) | (1u << Layers::Platforms));
  EXPECT_TRUE(mask.Contains(Layers::Player));
  EXPECT_FALSE(mask.Contains(Layers::Default));
  EXPECT_FALSE(mask.Contains(40));
}

}  // namespace
}  // namespace hopscape
