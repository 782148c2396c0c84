/*
 * Checks which item counts as equipped for each kind of cosmetic: the stored item id and resource
 * name if there are any, otherwise the kind's classic item. The fixture gives each test its own
 * in-memory settings store.
 */
#include "cosmetics/Cosmetics.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class CosmeticsTest : public testing::WorldTest {
 protected:
  CosmeticsTest() { Settings::Install(std::make_unique<MemorySettingsStore>()); }
};

TEST_F(CosmeticsTest, NothingStoredMeansTheClassicItemOfEachKind) {
  struct Case {
    CosmeticType type;
    const char* id;
  };
  for (const Case c : {Case{CosmeticType::PlayerSkin, "playerskin_classic"}, Case{CosmeticType::PlayerTrail, "playertrail_classic"},
                       Case{CosmeticType::EnemySkin, "enemyskin_classic"}, Case{CosmeticType::Background, "background_classic"},
                       Case{CosmeticType::GemSkin, "gemskin_classic"}, Case{CosmeticType::Music, "music_classic"}}) {
    EXPECT_EQ(Cosmetics::GetEquippedItemId(c.type), c.id);
    EXPECT_EQ(Cosmetics::GetEquippedResource(c.type), "Classic");
  }
  // An unknown class gives an empty id, not one made up from its name such as "hats_classic".
  EXPECT_EQ(Cosmetics::GetDefaultCosmeticItemId("Hats"), "");
}

TEST_F(CosmeticsTest, ReadsWhatIsStoredUnderTheKindsKeys) {
  // The keys are spelled out in full, so a change to their format fails here.
  Settings::Store().SetString("Cosmetic_PlayerSkin_ItemId", "playerskin_astro");
  Settings::Store().SetString("Cosmetic_PlayerSkin_Resource", "Astro:Gold");
  EXPECT_EQ(Cosmetics::GetEquippedItemId(CosmeticType::PlayerSkin), "playerskin_astro");
  EXPECT_EQ(Cosmetics::GetEquippedResource(CosmeticType::PlayerSkin), "Astro:Gold");
  // Each kind has its own keys: storing a player skin leaves Music at its default.
  EXPECT_EQ(Cosmetics::GetEquippedItemId(CosmeticType::Music), "music_classic");
}

}  // namespace
}  // namespace hopscape
