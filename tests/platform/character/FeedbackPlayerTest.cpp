/*
 * Plays sequences of feedback items and checks when each one fires, what stopping and resetting
 * do, and that flicker and sound items act on their targets. MarkedSequence records plays with the
 * clock's frame number, so timing is compared as text. The frames follow from 60 steps a second,
 * counted from the step made before playback starts. Items are added before PlayFeedbacks, which
 * plays those without a delay inside the call; the later ones need the world to be stepped.
 */
#include "platform/character/FeedbackPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// A player whose items write "<label>@<frame>" when they play and "<label> reset" when reset.
struct MarkedSequence {
  FeedbackPlayer& player = GameObject::Create("feedbacks").AddComponent<FeedbackPlayer>("DamageFeedbacks");
  std::vector<std::string> trace;

  // The callbacks hold a pointer to this struct and their own copy of the label, so the struct
  // must stay where it is for as long as its items can play or be reset. The returned reference
  // lets a test change the item further.
  CustomFeedback& Mark(const std::string& label, float delay) {
    auto& item = player.AddFeedback<CustomFeedback>();
    item.Label = label;
    item.Delay = delay;
    item.OnPlay = [this, label] { trace.push_back(label + "@" + std::to_string(Clock::Main().FrameCount())); };
    item.OnReset = [this, label] { trace.push_back(label + " reset"); };
    return item;
  }
};

TEST(FeedbackPlayerTest, PlaysItemsInOrderEachAfterItsDelay) {
  testing::TestWorld world;
  MarkedSequence s;
  auto& player = s.player;
  auto& trace = s.trace;
  world.Step();  // frame 1
  s.Mark("shake", 0);
  s.Mark("sound", 0.1f);   // 0.1 s after the shake: frame 7
  s.Mark("sparks", 0.25f);  // 0.35 s after the start: frame 22
  // Delays add up: 0.1 s is 6 frames, so the sound comes at 1 + 6 = 7, and another 0.25 s is 15
  // frames, so the sparks come at 7 + 15 = 22.
  player.PlayFeedbacks();
  EXPECT_EQ(trace, (std::vector<std::string>{"shake@1"})) << "no delay: at once";
  EXPECT_TRUE(player.IsPlaying());
  world.Frames(30);
  EXPECT_EQ(trace, (std::vector<std::string>{"shake@1", "sound@7", "sparks@22"}));
  EXPECT_FALSE(player.IsPlaying());
}

TEST(FeedbackPlayerTest, StopResetInactiveAndSkippedItems) {
  struct Case {
    const char* label;
    bool playerActive;
    bool secondActive;
    bool stopEarly;
    bool reset;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"plays through", true, true, false, false, {"a@1", "b@4"}},
      {"an inactive item is skipped", true, false, false, false, {"a@1"}},
      {"stopped before the second item", true, true, true, false, {"a@1"}},
      {"reset undoes every item", true, true, true, true, {"a@1", "a reset", "b reset"}},
      {"an inactive player plays nothing", false, true, false, false, {}},
  };
  for (const Case& c : cases) {
    testing::TestWorld fresh;
    MarkedSequence s;
    auto& player = s.player;
    fresh.Step();
    s.Mark("a", 0);
    // A delay of 0.05 s is 3 frames, which puts "b" at frame 4 when nothing prevents it.
    s.Mark("b", 0.05f).Active = c.secondActive;
    player.SetActive(c.playerActive);
    player.PlayFeedbacks();
    if (c.stopEarly) player.StopFeedbacks();
    // Reset reaches each item, played or not: "b" is stopped before its turn and still writes its
    // reset entry.
    if (c.reset) player.ResetFeedbacks();
    // Ten frames go well past frame 4, so a "b" that was only postponed by the stop would still
    // show up in the trace.
    fresh.Frames(10);
    EXPECT_EQ(s.trace, c.expected) << c.label;
    EXPECT_FALSE(player.IsPlaying()) << c.label;
  }
}

TEST(FeedbackPlayerTest, AFlickerBlinksForItsDurationAndPutsThingsBack) {
  struct Case {
    const char* label;
    bool withSprite;
    FlickerMode mode;
  };
  const Case cases[] = {
      {"sprites off and on", true, FlickerMode::Visibility},
      {"sprites tinted", true, FlickerMode::Color},
      {"an object without sprites blinks itself", false, FlickerMode::Visibility},
  };
  for (const Case& c : cases) {
    testing::TestWorld fresh;
    auto& owner = GameObject::Create("feedbacks").AddComponent<FeedbackPlayer>();
    auto& model = GameObject::Create("model");
    SpriteRenderer* sprite = c.withSprite ? &model.AddComponent<SpriteRenderer>() : nullptr;
    auto& flicker = owner.AddFeedback<FlickerFeedback>();
    flicker.Target = &model;
    flicker.FlickerDuration = 0.3f;
    flicker.Look = {.Mode = c.mode, .Period = 0.05f, .FlickerColor = Color::Black()};
    // One test of the looks serves the three cases: hiding a sprite clears Enabled, tinting it
    // changes the colour from white, and a target without sprites is switched off as a whole
    // object.
    auto looksNormal = [&] {
      if (!sprite) return model.ActiveSelf();
      return sprite->Enabled() && sprite->GetColor() == Color::White();
    };
    fresh.Step();
    owner.PlayFeedbacks();
    int changes = 0;
    bool normal = looksNormal();
    EXPECT_FALSE(normal) << c.label;
    // The flicker lasts 0.3 s, or 18 frames, so after 17 it must still be playing. The 3 frames
    // that follow bring the total to 20, past the end, where the normal look must be back.
    for (int frame = 0; frame < 17; ++frame) {  // 0.28 s
      fresh.Step();
      if (looksNormal() != normal) ++changes;
      normal = looksNormal();
    }
    EXPECT_GE(changes, 4) << c.label;
    EXPECT_TRUE(owner.IsPlaying()) << c.label;
    fresh.Frames(3);
    EXPECT_TRUE(looksNormal()) << c.label;
    EXPECT_FALSE(owner.IsPlaying()) << c.label;

    owner.PlayFeedbacks();
    owner.ResetFeedbacks();
    EXPECT_TRUE(looksNormal()) << c.label << ": reset mid-flicker";
  }
}

TEST(FeedbackPlayerTest, ASoundItemPlaysItsSource) {
  testing::TestWorld world;
  auto& player = GameObject::Create("feedbacks").AddComponent<FeedbackPlayer>();
  auto& source = GameObject::Create("bleat").AddComponent<AudioSource>();
  source.SetClip(AudioClip("bleat", std::vector<float>(4800, 0.1f)));
  auto& sound = player.AddFeedback<SoundFeedback>();
  sound.Source = &source;
  // The sound item has no delay set, so the source must be playing as soon as PlayFeedbacks
  // returns, with no further step.
  world.Step();
  EXPECT_EQ(player.GetFeedbackOfType<SoundFeedback>(), &sound);
  player.PlayFeedbacks();
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace hopscape
