/*
 * Checks the row of five gem slots: when it appears, how it fills from the first slot on and how
 * it drains after the fifth gem. The fixture finds the row on the pickup stage and turns its slots
 * into text such as "11100". Slots change as frames run, so the tests let time pass between adding
 * gems and reading the row.
 */
#include "pickups/GemSlot.h"

#include <gtest/gtest.h>

#include "pickups/GemRowActivator.h"
#include "platform/ui/Image.h"
#include "support/PickupStage.h"

namespace hopscape {
namespace {

class GemSlotTest : public testing::PickupStageTest {
 protected:
  GemSlotTest() {
    activator = Object::FindObjectsOfType<GemRowActivator>().front();
    // Keeps the activator's order, so the first character of Row() is the first slot.
    for (const Ref<GemSlot>& slot : activator->GemSlots) slots.push_back(slot.Get());
  }
  /// "11100": which slots hold a gem.
  std::string Row() const {
    std::string out;
    for (const GemSlot* slot : slots) out += slot->Filled() ? '1' : '0';
    return out;
  }
  bool RowShown() const { return activator->GemRow->ActiveSelf(); }

  GemRowActivator* activator = nullptr;
  std::vector<GemSlot*> slots;
};

TEST_F(GemSlotTest, TheRowShowsWithTheFirstGemOfARoundAndFillsSlotBySlot) {
  EXPECT_FALSE(RowShown());
  gems->AddOne();
  EXPECT_TRUE(RowShown());
  world.Play(1, 1.0 / 60);
  EXPECT_EQ(Row(), "10000") << "the first gem, heard before the row showed, fills its slot once it popped in";
  gems->AddOne();
  gems->AddOne();
  world.Frames(2);
  EXPECT_EQ(Row(), "11100");
  world.Play(0.5, 1.0 / 60);
  EXPECT_TRUE(slots[0]->ShineImage->GetGameObject().ActiveSelf()) << "a filled slot shines";
  EXPECT_FALSE(slots[3]->ShineImage->GetGameObject().ActiveSelf());
  StartRound();
  EXPECT_FALSE(RowShown());
}

class GemSlotDrainTest : public GemSlotTest {
 protected:
  /// The first gem shows the row; once it has popped in, four more fill it.
  void FillTheRow() {
    gems->AddOne();
    world.Play(1, 1.0 / 60);
    for (int i = 0; i < 4; ++i) gems->AddOne();
  }
};

TEST_F(GemSlotDrainTest, AfterTheFifthGemSlotNDrainsAtHalfASecondPlusNTenths) {
  FillTheRow();
  world.Frames(1);
  EXPECT_EQ(Row(), "11111");
  const char* before[] = {"11111", "01111", "00111", "00011", "00001"};
  const char* after[] = {"01111", "00111", "00011", "00001", "00000"};
  // One frame has already run since the fifth gem.
  double elapsed = 1.0 / 60;
  for (int slot = 1; slot <= 5; ++slot) {
    // Slot 1 is due at 0.6 s and slot 5 at 1.0 s. Each turn stops 0.03 s before that moment, plays
    // 0.06 s across it and notes the new time: after slot 1 the clock is at 0.63 s, so slot 2
    // needs 0.04 s more to reach 0.67 s.
    const double at = 0.5 + 0.1 * slot;
    world.Play(at - 0.03 - elapsed, 1.0 / 60);
    EXPECT_EQ(Row(), before[slot - 1]) << "just before " << at << " s";
    world.Play(0.06, 1.0 / 60);
    EXPECT_EQ(Row(), after[slot - 1]) << "just after " << at << " s";
    elapsed = at + 0.03;
  }
}

TEST_F(GemSlotDrainTest, GemsBeforeTheDrainKeepTheirSlotsFull) {
  FillTheRow();
  // Stops just before the first slot drains at 0.6 s. The two new gems claim slots 1 and 2, so
  // only slots 3 to 5 are empty once the drain is over.
  world.Play(0.55, 1.0 / 60);
  gems->AddOne();
  gems->AddOne();
  world.Play(1, 1.0 / 60);
  EXPECT_EQ(Row(), "11000");
}

}  // namespace
}  // namespace hopscape
