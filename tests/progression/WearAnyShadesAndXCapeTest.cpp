// The one model that looks at what the goat wears: shades and a cape of the named kind, on the
// stage with its real accessories.

#include <gtest/gtest.h>

#include "content/ActorTemplates.h"
#include "platform/engine/Templates.h"
#include "progression/DailyChallengeModels.h"
#include "support/PickupStage.h"

namespace hopscape {
namespace {

class WearAnyShadesAndXCapeTest : public testing::PickupStageTest {
 protected:
  std::unique_ptr<AbstractChallengeModel> Track(const char* cape) {
    DailyChallengeDefinition definition{
        .Id = "shades_and_cape", .Difficulty = 3, .Model = "WearAnyShadesAndXCape", .Requirement = 5, .Variant1 = cape};
    auto tracker = Svc::Get<DailyChallengeModels>().GetConcreteChallenge(definition);
    tracker->StartTrackingPublic();
    return tracker;
  }
  void Wear(std::string_view accessory) {
    gems->ApplyReward({.Accessory = Templates::Find(accessory), .Duration = 20});
    world.Frames(1);
  }
};

TEST_F(WearAnyShadesAndXCapeTest, CountsShadesWornWithTheNamedCapeOnly) {
  auto red = Track("Damage2x");
  auto gold = Track("Damage3x");
  Wear(content::CAPE_RED_TEMPLATE);
  EXPECT_EQ(red->Progress, 0) << "a cape without shades";
  Wear(content::SHADES_TEMPLATE);
  // Shades going on are both a power-up starting and shades rocked: each is a look at the goat.
  EXPECT_EQ(red->Progress, 2) << "shades put on over the red cape";
  EXPECT_EQ(gold->Progress, 0);
  Wear(content::CAPE_GOLD_TEMPLATE);
  EXPECT_EQ(red->Progress, 2);
  EXPECT_EQ(gold->Progress, 1) << "the gold cape put on over the shades";
}

}  // namespace
}  // namespace hopscape
