// The stage's countdown as a player meets it: "Ready", "Set" and "Go!" land one beat apart, each
// with its sound, each larger than the one before, and none covering another.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/GameFlowManager.h"
#include "support/MainStage.h"
#include "ui/FlyIn.h"

namespace hopscape {
namespace {

class CountdownTest : public testing::MainStageTest {};

TEST_F(CountdownTest, TheWordsLandOnSeparateBeatsWithoutOverlap) {
  LoadStage();
  // Each step closes whichever start-up dialog is up, so the flow can move on to SpawnStart, where
  // the timing begins.
  ASSERT_TRUE(StepUntil([this] {
    if (auto* tutorial = Find<TutorialDialog>()) tutorial->Button_Okay();
    if (auto* warning = Find<OfflineWarningDialog>()) warning->Exit();
    return Svc::Get<GameFlowManager>().CurrentState == GameFlowState::SpawnStart;
  }));
  const RoundManager& rounds = *RoundManager::Instance();
  const std::array<FlyIn*, 3> words{dynamic_cast<FlyIn*>(rounds.TextReady.Get()), dynamic_cast<FlyIn*>(rounds.TextSet.Get()),
                                     dynamic_cast<FlyIn*>(rounds.TextGo.Get())};
  // A failed dynamic_cast also gives null, so this proves both that the word exists and that it is
  // a FlyIn.
  for (FlyIn* w : words) ASSERT_NE(w, nullptr);
  const double start = Clock::Main().GameTime();

  // -1 means not landed yet. Once a time of 0 or more is stored, the word is skipped, so only its
  // first landing is recorded.
  std::array<double, 3> landed{-1, -1, -1};
  std::array<bool, 3> sounded{false, false, false};
  std::array<int, 3> landedBefore{0, 0, 0};  // words already in place when each one landed
  while (Clock::Main().GameTime() - start < RoundManager::COUNTDOWN_SECONDS) {
    world.Step();
    // Counted in a pass of its own, so that every word landing in this frame is judged against the
    // same total.
    int inPlace = 0;
    for (const FlyIn* w : words)
      if (w->GetGameObject().ActiveSelf() && (RectTransform::Of(w->GetGameObject())->AnchoredPosition() - w->Place()).Magnitude() < 1)
        ++inPlace;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const FlyIn& w = *words[i];
      if (landed[i] >= 0 || !w.GetGameObject().ActiveSelf()) continue;
      if ((RectTransform::Of(w.GetGameObject())->AnchoredPosition() - w.Place()).Magnitude() >= 1) continue;
      landed[i] = Clock::Main().GameTime() - start;
      // The count includes the word itself, hence the minus one. The third word landing with two
      // in place gives 3 - 1 = 2, its own index. If the first two landed in one frame, the first
      // would get 1 instead of 0 and fail.
      landedBefore[i] = inPlace - 1;
      // Sampled in the landing frame, because a short sound could have ended by the time the loop
      // finishes.
      sounded[i] = w.ArrivalSound && w.ArrivalSound->IsPlaying();
    }
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    ASSERT_GE(landed[i], 0) << "word " << i << " never landed";
    EXPECT_TRUE(sounded[i]) << "word " << i << " lands with a sound";
    EXPECT_EQ(landedBefore[i], static_cast<int>(i)) << "word " << i << " lands alone, after the ones before it";
  }
  EXPECT_GE(landed[1] - landed[0], 0.25);
  EXPECT_GE(landed[2] - landed[1], 0.25);

  // Each larger than the last, and their lines apart on screen.
  for (std::size_t i = 1; i < words.size(); ++i) {
    const Text& before = *words[i - 1]->GetComponent<Text>();
    const Text& now = *words[i]->GetComponent<Text>();
    EXPECT_GT(now.FontSize(), before.FontSize());
    // Place is taken as the middle of the line, so half the text height reaches each edge. With y
    // growing upwards, a later word lies below when its top is less than the earlier word's
    // bottom.
    const float bottomOfBefore = words[i - 1]->Place().y - 0.5f * before.PreferredHeight();
    const float topOfNow = words[i]->Place().y + 0.5f * now.PreferredHeight();
    EXPECT_LT(topOfNow, bottomOfBefore) << "word " << i << " reaches into word " << i - 1;
  }
}

}  // namespace
}  // namespace hopscape
