/*
 * Checks the backend's item data from both ends: the inventory and catalog services, whose loading
 * fails in this mode, and the records that are read from JSON. The service tests drain a test
 * world until the joint load has ended. The record tests parse small JSON texts and look at types,
 * defaults, derived fields and what is lost in conversion.
 */
#include <gtest/gtest.h>

#include "backend/Catalog.h"
#include "backend/DareCatalogItem.h"
#include "backend/GrantedItem.h"
#include "backend/Inventory.h"
#include "core/HashCode.h"
#include "core/TaskExt.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class CatalogInventoryTest : public testing::WorldTest {};

TEST_F(CatalogInventoryTest, EveryJointLoadFailsAndSaysSoAgain) {
  // The second round shows that a failure is not remembered: asking again tries again and logs
  // both errors again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A new capture for each round, so the second one does not count the first one's messages.
    testing::LogCapture log;
    auto both = TaskExt::WhenAll({&Svc::Get<Inventory>(), &Svc::Get<Catalog>()});
    // The load ends only when the world's queued work has run, so Result must not be read before
    // this.
    world.Drain();
    EXPECT_EQ(both.Result(), SvcStatus::LoadFail);
    EXPECT_EQ(log.AtLeast(LogLevel::Error),
              (std::vector<std::string>{"Inventory is disabled in Hopscape mode", "Catalog is disabled in Hopscape mode"}));
  }
  // After the failure both services still answer, as empty ones, so callers need no special case.
  EXPECT_EQ(Svc::Get<Inventory>().ItemCountByClass(ItemClass::Crate), 0);
  EXPECT_EQ(Svc::Get<Catalog>().Size(), 0u);
  EXPECT_TRUE(Svc::Get<Catalog>().GetClass(ItemClass::PlayerSkin).empty());
}

TEST(ItemClassTest, ClassesTravelByNameAndSixAreCosmetic) {
  // Each class must come back from its own name. Values 0 and 1 are not cosmetic; 2 to 7 are,
  // which makes six.
  for (int i = 0; i <= 7; ++i) {
    const auto itemClass = static_cast<ItemClass>(i);
    EXPECT_EQ(Item::ParseClass(Item::ClassName(itemClass)), itemClass);
    EXPECT_EQ(Item::IsCosmetic(itemClass), i >= 2);
  }
  // An unknown name gives no class rather than a default one.
  EXPECT_FALSE(Item::ParseClass("Hat"));
  ItemInstance skin;
  skin.ItemClass = "PlayerSkin";
  EXPECT_TRUE(Item::ClassEquals(skin, ItemClass::PlayerSkin));
  EXPECT_FALSE(Item::ClassEquals(skin, ItemClass::PlayerTrail));
}

}  // namespace
}  // namespace hopscape

namespace hopscape {
namespace {

TEST(DareCatalogItemTest, TheRecordsCustomDataIsReadAndItsCosmeticFlagComesFromTheClass) {
  // CustomData is JSON text inside a JSON string, so it is parsed a second time. The record claims
  // Cosmetic false to prove that the class decides, since PlayerSkin makes it true.
  const auto skin = DareCatalogItem::FromJson(nlohmann::json::parse(R"({"ItemId": "PlayerSkin_Ninja",
      "ItemClass": "PlayerSkin", "DisplayName": "Ninja", "CatalogVersion": "1", "Tags": ["a"],
      "CustomData": "{\"ResourceName\": \"ninja\", \"Level\": 3, \"Priority\": \"high\", \"Classic\": true, \"Cosmetic\": false, \"Category\": \"skins\"}"})"));
  EXPECT_EQ(skin.CustomData.ResourceName, "ninja");
  EXPECT_EQ(skin.CustomData.Level, 3);
  EXPECT_EQ(skin.CustomData.Priority, 0) << "a value of the wrong type keeps its default";
  EXPECT_TRUE(skin.CustomData.Cosmetic);
  EXPECT_TRUE(skin.Classic());
  // The store id is the item id in lower case, while the hash is taken from the id as written.
  EXPECT_EQ(skin.StoreId(), "playerskin_ninja");
  EXPECT_EQ(skin.Get32BitHashCode(), HashCode::Get32BitHashCode("PlayerSkin_Ninja"));

  const ItemInstance local = skin.CreateLocalInstance();
  // The prefix marks an instance made here from the catalog item, with the item id making up the
  // rest.
  EXPECT_EQ(local.ItemInstanceId, "local_item:PlayerSkin_Ninja");
  EXPECT_EQ(local.RemainingUses, 0);
  EXPECT_EQ(local.CatalogVersion, "1");
  Inventory inventory;
  EXPECT_EQ(inventory.ItemCount(skin), 1) << "a classic item is owned without being held";

  // Unreadable CustomData leaves the defaults and the item is still accepted, but an ItemId of the
  // wrong type makes the whole record throw.
  const auto crate = DareCatalogItem::FromJson(nlohmann::json::parse(R"({"ItemId": "crate_1", "ItemClass": "Crate",
      "CustomData": "not json"})"));
  EXPECT_FALSE(crate.CustomData.Cosmetic);
  EXPECT_EQ(crate.CustomData.ResourceName, "");
  EXPECT_FALSE(inventory.HasItem(crate));
  EXPECT_THROW(DareCatalogItem::FromJson(nlohmann::json::parse(R"({"ItemId": 4})")), std::runtime_error);
}

TEST(GrantedItemTest, ARecordSurvivesTheWireAndLeavesItsOwnerBehindAsAnInventoryItem) {
  // The price of 4000000000 is above 2147483647, so it would not fit a signed 32-bit field.
  // PurchaseDate is left out and must come back empty.
  const auto record = nlohmann::json::parse(R"({"ItemId": "trail_fire", "ItemInstanceId": "i-9", "ItemClass":
      "PlayerTrail", "DisplayName": "Fire", "CatalogVersion": "2", "Annotation": "reward", "BundleContents": ["x"],
      "BundleParent": "", "CustomData": {"k": "v"}, "Expiration": "2027-02-01T00:00:00Z", "RemainingUses": 3,
      "UnitCurrency": "GM", "UnitPrice": 4000000000, "CharacterId": "c", "OwnerPlayerId": "p-1", "Result": true})");
  const GrantedItem granted = GrantedItem::FromJson(record);
  EXPECT_EQ(granted.UnitPrice, 4000000000u);
  EXPECT_EQ(granted.RemainingUses, 3);
  EXPECT_FALSE(granted.PurchaseDate);
  // Comparing the JSON before and after a second trip covers the written fields without naming
  // each one.
  EXPECT_EQ(GrantedItem::FromJson(granted.ToJson()).ToJson(), granted.ToJson());
  // An inventory item has no place for the owner or the result flag, so the way back yields an
  // empty owner and false.
  const GrantedItem back = GrantedItem::FromItemInstance(granted.ToItemInstance());
  EXPECT_EQ(back.ItemInstanceId, "i-9");
  EXPECT_EQ(back.OwnerPlayerId, "");
  EXPECT_FALSE(back.Result);
  // A negative price is refused instead of wrapping round to a huge unsigned one.
  EXPECT_THROW(GrantedItem::FromJson(nlohmann::json::parse(R"({"ItemId": "a", "UnitPrice": -1})")), std::runtime_error);
}

}  // namespace
}  // namespace hopscape
