// Equipping: both keys written, the event and the analytics record, and the worn player skin told
// to the backend (classic: "UnequipSkin"; other kinds: nothing).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/Cloud.h"
#include "backend/DareCatalogItem.h"
#include "core/Events.h"
#include "core/Svc.h"
#include "cosmetics/CosmeticEquipEvent.h"
#include "cosmetics/Cosmetics.h"
#include "support/BackendStage.h"

namespace hopscape {
namespace {

DareCatalogItem Item(const char* itemClass, const char* id, const char* resource, bool classic = false) {
  DareCatalogItem item;
  item.ItemClass = itemClass;
  item.ItemId = id;
  item.CustomData.ResourceName = resource;
  item.CustomData.Classic = classic;
  item.CustomData.Cosmetic = true;
  return item;
}

// Logs in to a scripted backend and records two things for the tests: calls of the skin scripts in
// `scripts` and equip events in `heard`.
class CosmeticEquipTest : public testing::BackendStage {
 protected:
  CosmeticEquipTest() {
    // The stored user id and the matching account must both exist before Load(), or the login
    // would not succeed.
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    backend.AddAccount("device-1", "p-1");
    const Task<SvcStatus> login = Svc::Get<Cloud>().Load();
    world.Drain();
    EXPECT_EQ(login.Result(), SvcStatus::LoadSuccess);
    // Both scripts write down their name and JSON argument and then report success, so a test can
    // compare whole calls as text.
    backend.Scripts["EquipSkin"] = [this](const auto&, const nlohmann::json& argument) {
      scripts.push_back("EquipSkin " + argument.dump());
      return BackendOutcome<ExecuteScriptResult>(ExecuteScriptResult{"EquipSkin", nullptr, std::nullopt});
    };
    backend.Scripts["UnequipSkin"] = [this](const auto&, const nlohmann::json& argument) {
      scripts.push_back("UnequipSkin " + argument.dump());
      return BackendOutcome<ExecuteScriptResult>(ExecuteScriptResult{"UnequipSkin", nullptr, std::nullopt});
    };
  }
  void OnEquip(const CosmeticEquipEvent& e) { heard.push_back(e); }

  std::vector<std::string> scripts;
  std::vector<CosmeticEquipEvent> heard;
  // Declared after `heard`, so it is set up after the vector that OnEquip fills and destroyed
  // before it.
  Subscription listening =
      Svc::Get<Events>().Subscribe(Listener<CosmeticEquipEvent>::Of<&CosmeticEquipTest::OnEquip>(this));
};

TEST_F(CosmeticEquipTest, AnEquipIsStoredAnnouncedAndThePlayerSkinReachesTheBackend) {
  struct Case {
    DareCatalogItem item;
    const char* script;  // empty: none
  } const cases[] = {
      {Item("PlayerSkin", "playerskin_astro", "Astro:Gold"), R"(EquipSkin {"SkinItemId":"playerskin_astro"})"},
      {Item("PlayerSkin", "playerskin_classic", "Classic", true), "UnequipSkin null"},
      {Item("PlayerTrail", "playertrail_comet", "Comet"), ""},
      {Item("Music", "music_night", "Night"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.ItemId);
    scripts.clear();
    heard.clear();
    // Together with the two clears above, this lets each case read its own records from index 0.
    sink.Events.clear();
    Cosmetics::Equip(c.item);
    // Lets the backend call finish; the scripts are compared only after it.
    world.Drain();
    EXPECT_EQ(Settings::Store().GetString("Cosmetic_" + c.item.ItemClass + "_ItemId"), c.item.ItemId);
    EXPECT_EQ(Settings::Store().GetString("Cosmetic_" + c.item.ItemClass + "_Resource"), c.item.CustomData.ResourceName);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Item.ItemId, c.item.ItemId);
    EXPECT_EQ(heard[0].ItemIdKey, "Cosmetic_" + c.item.ItemClass + "_ItemId");
    EXPECT_EQ(heard[0].ResourceName, c.item.CustomData.ResourceName);
    // Only the first analytics record is checked, so others may follow it.
    ASSERT_FALSE(sink.Events.empty());
    EXPECT_EQ(sink.Events[0].Name, "ShopUI_ItemEquipped");
    EXPECT_EQ(sink.Events[0].Properties.value("item_class", ""), c.item.ItemClass);
    EXPECT_EQ(sink.Events[0].Properties.value("item_id", ""), c.item.ItemId);
    // An empty script text stands for an empty list of calls, not for a list with one empty entry.
    // Comparing whole lists also catches a script that runs twice.
    EXPECT_EQ(scripts, c.script[0] ? std::vector<std::string>{c.script} : std::vector<std::string>{});
  }
}

TEST_F(CosmeticEquipTest, EquippingByIdWaitsForTheCatalogAndFindsNothingWhileItIsOff) {
  // The std::string chooses the overload that looks an item up by its id and returns a task. No
  // item is found here, yet the task must complete instead of waiting forever.
  const Task<void> equip = Cosmetics::Equip(std::string("playerskin_astro"));
  world.Drain();
  EXPECT_TRUE(equip.IsCompleted());
  EXPECT_TRUE(heard.empty());
  // The classic id is what an empty store gives, so this shows that the id asked for was not
  // stored.
  EXPECT_EQ(Cosmetics::GetEquippedItemId(CosmeticType::PlayerSkin), "playerskin_classic");
}

}  // namespace
}  // namespace hopscape
