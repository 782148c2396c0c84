/*
 * Checks which hint a finished round brings up and how a player browses on from there. The index
 * grows with the length of the round up to a last entry that is shown in a larger font and that
 * browsing skips. The fixture times a round with a TimeTracker first and then creates the hint,
 * which picks its text on being activated.
 */
#include "ui/RandomHint.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Text.h"
#include "round/TimeTracker.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

TEST(RandomHintIndexTest, LongerRoundsShowLaterHints) {
  struct Case {
    float Seconds;
    int Index;
  };
  // The expected values fit equal slices of 190 / 31, about 6.13 s: 6.1 s is still in slice 0, 6.2
  // s is in slice 1, and 95 / 6.13 = 15.5 gives 15. Negative times count as 0, and from 190 s on
  // the index stays at 31.
  for (const Case& c : std::vector<Case>{{-1, 0}, {0, 0}, {6.1f, 0}, {6.2f, 1}, {95, 15}, {189.9f, 30}, {190, 31}, {900, 31}})
    EXPECT_EQ(RandomHint::IndexForRound(c.Seconds), c.Index) << c.Seconds << " s";
}

class RandomHintTest : public testing::UIStage {
 protected:
  /// A round-end hint shown after a round of `seconds` of game time.
  RandomHint& ShowAfterRound(double seconds) {
    timer.StartTracking();
    world.Play(seconds);
    timer.StopTracking();
    return MakeHint();
  }
  RandomHint& MakeHint() {
    GameObject& object = Element("Hint", {0, 0}, {800, 200}).GetGameObject();
    object.SetActive(false);
    // Each call repoints `text` and `hint` to the newest hint.
    text = &object.AddComponent<Text>();
    hint = &object.AddComponent<RandomHint>();
    object.SetActive(true);
    return *hint;
  }
  TimeTracker& timer = GameObject::Create("Timer").AddComponent<TimeTracker>();
  Text* text = nullptr;
  RandomHint* hint = nullptr;
};

TEST_F(RandomHintTest, TheRoundPicksTheHintAndTheLastEntryIsShownLarge) {
  ShowAfterRound(95);
  EXPECT_EQ(hint->Index(), 15);
  EXPECT_EQ(text->GetText(), "Hint: Control the creep population or you will run out of room!");
  EXPECT_FLOAT_EQ(text->FontSize(), 48);

  ShowAfterRound(200);
  EXPECT_EQ(text->GetText(), "such score!");
  EXPECT_FLOAT_EQ(text->FontSize(), 64);
}

TEST_F(RandomHintTest, BrowsingWrapsAroundAndNeverReachesTheLastEntry) {
  RandomHint& shown = ShowAfterRound(200);  // on the last entry
  shown.NextHint();
  EXPECT_EQ(shown.Index(), 0);
  EXPECT_FLOAT_EQ(text->FontSize(), 48);
  shown.PreviousHint();
  EXPECT_EQ(shown.Index(), 30) << "backwards from the first skips the last entry";
  EXPECT_EQ(text->GetText(), "Hint: The creeps brought chaos... but doge eats chaos for breakfast.");
  shown.NextHint();
  EXPECT_EQ(shown.Index(), 0) << "forwards from 30 skips it too";
  // Browsing goes round entries 0 to 30, so 31 steps from 0 pass through 1 to 30 and end on 0
  // again.
  for (int i = 0; i < 31; ++i) {
    shown.NextHint();
    ASSERT_NE(shown.Index(), 31);
  }
  EXPECT_EQ(shown.Index(), 0) << "31 steps bring the browse round to where it began";
}

TEST_F(RandomHintTest, BeforeAnyRoundOrWithoutATimerTheFirstHintShows) {
  MakeHint();
  EXPECT_EQ(text->GetText(), "Hint: Tap to jump.");
  ShowAfterRound(95);
  // Destroyed on the spot, so the next hint already finds no timer; `timer` must not be used after
  // this.
  Object::DestroyImmediate(&timer.GetGameObject());
  MakeHint();
  EXPECT_EQ(text->GetText(), "Hint: Tap to jump.");
}

}  // namespace
}  // namespace hopscape
