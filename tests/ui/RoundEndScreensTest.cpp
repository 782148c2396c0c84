/*
 * Checks what the screens after a round make of the time just played: the comparison with the
 * average, the last score in words, and the high score dialog with its fanfare. Each test plays a
 * timed round on the fixture's TimeTracker and then reads the texts, arrows or volumes that
 * result. The stats are set directly where a comparison needs them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/RoundEndTemplates.h"
#include "cosmetics/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/StatTracker.h"
#include "round/TimeTracker.h"
#include "support/TestWorld.h"
#include "ui/AverageScoreDisplay.h"
#include "ui/Dialogs.h"
#include "ui/HighScoreDialog.h"
#include "ui/LastHighScoreText.h"

namespace hopscape {
namespace {

class RoundEndScreensTest : public testing::WorldTest {
 protected:
  RoundEndScreensTest() {
    // A fresh in-memory store for each test keeps settings from carrying over to the next one.
    Settings::Install(std::make_unique<MemorySettingsStore>());
    timer = &GameObject::Create("TimeTracker").AddComponent<TimeTracker>();
  }
  /// A timed round of `seconds` game seconds.
  void Round(double seconds) {
    timer->StartTracking();
    // Steps of 0.125 s are exact in binary and divide the round lengths used here evenly, so 20.5
    // s is 164 steps with no rounding.
    world.Play(seconds, 0.125);
    timer->StopTracking();
  }

  TimeTracker* timer = nullptr;
};

TEST_F(RoundEndScreensTest, TheAverageDisplayComparesTheLastRoundWithTheAverage) {
  auto& object = CreateUIObject("Average");
  auto& display = object.AddComponent<AverageScoreDisplay>();
  display.Value = &CreateUIObject("Value", RectTransform::Of(object)).AddComponent<Text>();
  display.Arrow = &CreateUIObject("Arrow", RectTransform::Of(object)).AddComponent<Image>();
  // The sprites carry names only so that the test can tell which arrow is shown.
  Sprite up;
  up.Name = "up";
  Sprite down;
  down.Name = "down";
  display.UpArrowAsset = std::make_shared<Sprite>(up);
  display.DownArrowAsset = std::make_shared<Sprite>(down);
  struct Case {
    int games;
    float average;
    double last;
    bool shown;
    const char* arrow;  // empty: hidden
    Color color;
  };
  // After a single game the display is hidden. A round of 12.5 s against an average of 12.9 s gets
  // no arrow and the neutral colour: both are 12 in whole seconds.
  const Case cases[] = {
      {1, 10.0f, 20.5, false, "", display.OkayColor},      {2, 12.9f, 20.5, true, "up", display.GoodColor},
      {2, 12.9f, 12.5, true, "", display.OkayColor},       {5, 30.2f, 10.5, true, "down", display.BadColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    StatTracker::SetInt("GamesPlayed", c.games);
    StatTracker::SetFloat("AverageTime", c.average);
    Round(c.last);
    display.Sync();
    // Sync has to work in both directions: the first row hides the object and the second needs it
    // back.
    EXPECT_EQ(object.ActiveSelf(), c.shown);
    if (!c.shown) continue;
    // The average is cut off, not rounded: 12.9 reads "12".
    EXPECT_EQ(display.Value->GetText(), std::to_string(static_cast<int>(c.average)));
    EXPECT_EQ(display.Value->GetColor(), c.color);
    EXPECT_EQ(display.Arrow->GetGameObject().ActiveSelf(), std::string(c.arrow) != "");
    if (std::string(c.arrow) != "") {
      EXPECT_EQ(display.Arrow->GetSprite()->Name, c.arrow);
    }
  }
}

TEST_F(RoundEndScreensTest, TheLastScoreTextShowsWholeSecondsEachTimeItIsShown) {
  auto& object = CreateUIObject("LastScore");
  object.SetActive(false);
  auto& text = object.AddComponent<Text>();
  object.AddComponent<LastHighScoreText>();
  object.SetActive(true);
  EXPECT_EQ(text.GetText(), "-1 seconds") << "before any round";
  // The text is brought up to date on being shown, so the object is hidden for the round and then
  // shown again.
  object.SetActive(false);
  Round(42.5);
  object.SetActive(true);
  EXPECT_EQ(text.GetText(), "42 seconds");
}

TEST_F(RoundEndScreensTest, TheVictoryDipsTheMusicAndClosingEarlyBringsItBack) {
  // The high score dialog opened below is built from these templates, so they are registered
  // first.
  content::RegisterRoundEndTemplates();
  auto& audio = GameObject::Create("AudioManager").AddComponent<AudioManager>();
  // The manager gets two frames to set up its music before the source is dereferenced.
  world.Frames(2);
  AudioSource& music = *audio.BackgroundMusic();
  const float before = music.Volume();
  Round(31);
  Dialogs::ShowHighScoreDialog();
  world.Play(0.3, 1.0 / 60);  // the dip is over, the fanfare plays
  auto* dialog = Object::FindObjectsOfType<HighScoreDialog>().front();
  EXPECT_EQ(dialog->PersonalHighScoreText->GetText(), "31");
  EXPECT_LT(music.Volume(), 0.05f);
  ASSERT_TRUE(dialog->VictoryAudio->IsPlaying());
  // Closed while the fanfare is still playing, so the return of the music cannot depend on the
  // fanfare reaching its end.
  dialog->CloseHighScorePanel();
  // One second leaves time for the volume to climb back.
  world.Play(1.0, 1.0 / 60);
  EXPECT_GE(music.Volume(), before) << "the music comes back although the fanfare was cut short";
}

}  // namespace
}  // namespace hopscape
