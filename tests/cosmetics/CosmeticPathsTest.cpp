// Where each kind's resources lie, skin names with and without a model, previews, and the names
// players read.

#include <gtest/gtest.h>

#include "backend/DareCatalogItem.h"
#include "cosmetics/Cosmetics.h"

namespace hopscape {
namespace {

// A colon separates model from skin: "Astro:Gold" is the skin Gold on the model Astro. Without a
// colon the whole name is the skin and the model is Classic. Anything after a second colon is
// dropped, so "Astro:Gold:Shiny" gives the same paths as "Astro:Gold".
TEST(CosmeticPathsTest, SkinNamesGiveTheModelAndSkinPaths) {
  struct Case {
    const char* name;
    const char* model;
    const char* skin;
  } const cases[] = {
      {"Classic", "Characters/Dare/Models/Classic/Classic", "Characters/Dare/Models/Classic/Skins/Classic"},
      {"Gold", "Characters/Dare/Models/Classic/Classic", "Characters/Dare/Models/Classic/Skins/Gold"},
      {"Astro:Gold", "Characters/Dare/Models/Astro/Astro", "Characters/Dare/Models/Astro/Skins/Gold"},
      {"Astro:Gold:Shiny", "Characters/Dare/Models/Astro/Astro", "Characters/Dare/Models/Astro/Skins/Gold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cosmetics::GetResourceModelPath(CosmeticType::PlayerSkin, c.name), c.model);
    EXPECT_EQ(Cosmetics::GetResourcePath(CosmeticType::PlayerSkin, c.name), c.skin);
  }
  // For enemy skins the third argument names the enemy's folder; the skin name is split by the
  // same rule as the player's.
  EXPECT_EQ(Cosmetics::GetResourcePath(CosmeticType::EnemySkin, "Knit:Red", "Hotdog"),
            "Characters/Enemies/Hotdog/Models/Knit/Skins/Red");
  EXPECT_EQ(Cosmetics::GetResourceModelPath(CosmeticType::EnemySkin, "Red", "Potato"),
            "Characters/Enemies/Potato/Models/Classic/Classic");
}

TEST(CosmeticPathsTest, EveryKindHasItsPathsAndPreview) {
  // Expected results for the one name "Comet". Background and Music have no model, so their model
  // path is empty, and the music preview is a fixed picture that does not depend on the tune's
  // name.
  struct Case {
    CosmeticType type;
    const char* path;
    const char* model;
    PreviewDef preview;
  } const cases[] = {
      {CosmeticType::PlayerTrail, "Accessories/Trails/Comet/Comet", "Accessories/Trails/Comet/Comet",
       {"Accessories/Trails/Comet/Preview", PreviewType::Template}},
      {CosmeticType::Background, "Worlds/Comet/Comet", "", {"Worlds/Comet/Preview", PreviewType::Sprite}},
      {CosmeticType::GemSkin, "Pickups/Gem/Skins/Comet/Comet", "Pickups/Gem/Skins/Comet/Comet",
       {"Pickups/Gem/Skins/Comet/Idle/GemIdle_1", PreviewType::Sprite}},
      {CosmeticType::Music, "Sounds/Music/Comet", "", {"Cosmetics/Previews/Static/VinylRecord", PreviewType::Sprite}},
      {CosmeticType::PlayerSkin, "Characters/Dare/Models/Classic/Skins/Comet", "Characters/Dare/Models/Classic/Classic",
       {"Characters/Dare/Models/Classic/Skins/Comet", PreviewType::Sprite}},
      {CosmeticType::EnemySkin, "Characters/Enemies/Hotdog/Models/Classic/Skins/Comet",
       "Characters/Enemies/Hotdog/Models/Classic/Classic",
       {"Characters/Enemies/Pea/Models/Classic/Skins/Comet", PreviewType::Sprite}},
      {static_cast<CosmeticType>(17), "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The enemy name is passed for each kind but shows up only in the paths of EnemySkin. The
    // value 17 matches none of the kinds and must give empty paths and a default preview, not a
    // failure.
    EXPECT_EQ(Cosmetics::GetResourcePath(c.type, "Comet", "Hotdog"), c.path);
    EXPECT_EQ(Cosmetics::GetResourceModelPath(c.type, "Comet", "Hotdog"), c.model);
    // GetPreviewDef takes no enemy name, so the preview of an enemy skin shows it on the Pea even
    // though the paths above are for the Hotdog.
    EXPECT_EQ(Cosmetics::GetPreviewDef(c.type, "Comet"), c.preview);
  }
}

TEST(CosmeticPathsTest, AnItemIsPlacedByItsClassAndResourceName) {
  DareCatalogItem item;
  item.ItemClass = "GemSkin";
  item.CustomData.ResourceName = "Ruby";
  EXPECT_EQ(Cosmetics::GetResourcePath(item), "Pickups/Gem/Skins/Ruby/Ruby");
  EXPECT_EQ(Cosmetics::GetPreviewDef(item).Path, "Pickups/Gem/Skins/Ruby/Idle/GemIdle_1");
  // The resource name is still Ruby, so the empty results come from the unknown class alone.
  item.ItemClass = "Crate";
  EXPECT_EQ(Cosmetics::GetResourcePath(item), "");
  EXPECT_EQ(Cosmetics::GetPreviewDef(item), PreviewDef{});
}

TEST(CosmeticPathsTest, FriendlyNamesOfTheKinds) {
  EXPECT_EQ(CosmeticFriendlyStrings::GetFriendlyItemClass(CosmeticType::PlayerSkin), "Costume");
  // PlayerTrail shares the name "Item" with unknown kinds, so that text cannot be used to tell
  // whether a kind is known.
  EXPECT_EQ(CosmeticFriendlyStrings::GetFriendlyItemClass(CosmeticType::PlayerTrail), "Item");
  EXPECT_EQ(CosmeticFriendlyStrings::GetFriendlyItemClass("EnemySkin"), "Enemy Outfit");
  EXPECT_EQ(CosmeticFriendlyStrings::GetFriendlyItemClass("Background"), "World");
  EXPECT_EQ(CosmeticFriendlyStrings::GetFriendlyItemClass(CosmeticType::GemSkin), "Gem Theme");
  EXPECT_EQ(CosmeticFriendlyStrings::GetFriendlyItemClass("Music"), "Tune");
  // Both overloads, by enum value and by class name, must fall back to "Item" instead of returning
  // an empty name.
  EXPECT_EQ(CosmeticFriendlyStrings::GetFriendlyItemClass(static_cast<CosmeticType>(9)), "Item");
  EXPECT_EQ(CosmeticFriendlyStrings::GetFriendlyItemClass("Hats"), "Item");
}

}  // namespace
}  // namespace hopscape
