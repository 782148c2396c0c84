/*
 * Brings the mystery box out by collecting gems and checks who can open it, when, and what it
 * gives. The box first dissolves in and refuses touches until that is done. After that a touch by
 * the goat opens it, and the quadrant the goat stands in relative to the box picks one of four
 * rewards. Touches are handed to the box directly, with no physics step in between.
 */
#include "pickups/MysteryBox.h"

#include <gtest/gtest.h>

#include "support/PickupStage.h"

namespace hopscape {
namespace {

// Zero counts as positive on both axes, so a point straight above or below the centre is on the
// right, and one level with it is at the top.
TEST(MysteryBoxQuadrant, TheCentreLinesCountAsTopAndRight) {
  EXPECT_EQ(MysteryBox::GetQuadrant({0, 0}), Quadrant::TopRight);
  EXPECT_EQ(MysteryBox::GetQuadrant({-0.1f, 0}), Quadrant::TopLeft);
  EXPECT_EQ(MysteryBox::GetQuadrant({0, -0.1f}), Quadrant::BottomRight);
  EXPECT_EQ(MysteryBox::GetQuadrant({-0.1f, -0.1f}), Quadrant::BottomLeft);
}

class MysteryBoxTest : public testing::PickupStageTest {
 protected:
  void Show() {
    // Adds exactly as many gems as one reward costs, so a second call earns a second reward.
    for (int i = 0; i < gems->GemCountForReward; ++i) gems->AddOne();
  }
  /// The goat touches the box from `offset` (world units from the box's centre).
  void Touch(Vector2 offset) {
    PlaceGoat({BOX_AT.x + offset.x, BOX_AT.y + offset.y - 0.5f});
    box->OnTriggerEnter2D(*goat->WallCollider);
  }
  bool Showing() const { return box->GetGameObject().ActiveSelf(); }
};

TEST_F(MysteryBoxTest, ItCannotBeOpenedBeforeItHasAppearedAndAFifthGemDoesNotRestartIt) {
  Show();
  world.Play(0.6, 1.0 / 60);
  Touch({0.5f, 0.5f});
  EXPECT_TRUE(Showing()) << "still dissolving in";
  Show();
  // It is now 1.1 s since the first reward but only 0.5 s since the second. As 0.6 s was too early
  // above, a dissolve begun anew would still be running.
  world.Play(0.5, 1.0 / 60);
  EXPECT_TRUE(box->Openable()) << "the second fifth gem did not start the dissolve again";
}

TEST_F(MysteryBoxTest, OnlyTheGoatOpensIt) {
  Show();
  // By now the goat could open the box, so it staying shut is down to the creep.
  world.Play(1.2, 1.0 / 60);
  Enemy& pea = SpawnCreep({BOX_AT.x, BOX_AT.y});
  box->OnTriggerEnter2D(*pea.GetComponent<BoxCollider2D>());
  EXPECT_TRUE(Showing());
}

struct SideCase {
  const char* Name;
  Vector2 Offset;
  AccessorySlotType Slot;  // where its accessory goes
  const char* Worn;        // its UniqueId; empty: the stampede
};

class MysteryBoxSideTest : public MysteryBoxTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(MysteryBoxSideTest, TheSideTheGoatComesFromPicksTheReward) {
  Show();
  world.Play(1.2, 1.0 / 60);
  ASSERT_TRUE(box->Openable());
  Touch(GetParam().Offset);
  EXPECT_FALSE(Showing()) << "opened, it goes";
  world.Frames(1);
  const Accessory* worn = GoatSlot(GetParam().Slot).Accessory();
  // The stampede is asked for by a power-up request and leaves the slot bare, while an accessory
  // is put on without any request. Each branch also checks that the other path was not taken.
  if (*GetParam().Worn == '\0') {
    EXPECT_EQ(worn, nullptr);
    EXPECT_EQ(Traced("request"), std::vector<std::string>{"request Bison"});
  } else {
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->UniqueId, GetParam().Worn);
    EXPECT_TRUE(Traced("request").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    MysteryBox, MysteryBoxSideTest,
    ::testing::Values(SideCase{"TopLeft", {-0.5f, 0.4f}, AccessorySlotType::Shades, "Helmet"},
                      SideCase{"TopRight", {0.5f, 0.4f}, AccessorySlotType::Cape, "CapeGold"},
                      SideCase{"BottomLeft", {-0.5f, -0.4f}, AccessorySlotType::Cape, "CapeRed"},
                      SideCase{"BottomRight", {0.5f, -0.4f}, AccessorySlotType::Cape, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace hopscape
