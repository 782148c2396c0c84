/*
 * Checks the bar that fills as XP is earned, passes level thresholds and plays a sound with a
 * rising pitch. The fixture loads a small level table through Cloud and wires the bar by hand. A
 * test sets the starting point with SetXp, begins a fill with IncreaseXpAsync and steps the world
 * itself, so the XP of a frame follows from its length and the level's span. Level-ups reach
 * levelsReached through the bar's listener.
 */
#include "ui/XpProgressBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "backend/Cloud.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/BackendStage.h"
#include "support/LogCapture.h"
#include "ui/SimpleProgressBar.h"

namespace hopscape {
namespace {

// Levels 1..4 at 0, 60, 180, 300 XP: spans of 60, 120 and 120.
class XpProgressBarTest : public testing::BackendStage {
 protected:
  XpProgressBarTest() {
    // The table must be in place before the load awaited below, since the bar's levels come from
    // it.
    backend.TitleData["LevelProgression"] =
        R"({"a": {"Level": 1, "XP": 0}, "b": {"Level": 2, "XP": 60}, "c": {"Level": 3, "XP": 180}, "d": {"Level": 4, "XP": 300}})";
    Screen::SetSize(1920, 1080);
    GameObject& root = CreateUIObject("XpBar");
    fill = &CreateUIObject("Fill", &root.GetTransform()).AddComponent<Image>();
    fill->SetType(Image::Type::Filled);
    auto& progress = root.AddComponent<SimpleProgressBar>();
    progress.Fill = fill;
    sound = &root.AddComponent<AudioSource>();
    sound->SetClip(AudioClip("hum", std::vector<float>(48000, 0.1f)));
    // A pitch other than the usual 1 lets a test tell a return to the sound's own pitch from a
    // reset to a default.
    sound->SetPitch(0.8f);
    bar = &root.AddComponent<XpProgressBar>();
    bar->ProgressBar = &progress;
    bar->IncreaseSound = sound;
    bar->OnLevelUp().AddListener([this](const LevelInstance& level) { levelsReached.push_back(level.Level); });
    const Task<bool> loaded = Cloud::WaitUntilLoaded();
    world.Drain();
    EXPECT_TRUE(loaded.IsCompleted() && loaded.Result());
    world.Step(0);  // Start: the bar takes the sound's own pitch
  }

  /// Frames of `seconds` each until the filling answers (at most `limit` frames); the count.
  int FillUntilDone(const Task<bool>& done, double seconds, int limit = 1000) {
    // Returns 0 when the task is already complete. The limit ends the loop for a fill that never
    // finishes, so callers still check the task afterwards.
    int frames = 0;
    while (!done.IsCompleted() && frames < limit) {
      world.Step(seconds);
      ++frames;
    }
    return frames;
  }

  // Plain pointers to components of the bar's objects, set in the constructor. The fixture does
  // not own them, and they must not be used once the object is destroyed.
  Image* fill = nullptr;
  AudioSource* sound = nullptr;
  XpProgressBar* bar = nullptr;
  std::vector<int> levelsReached;
};

TEST_F(XpProgressBarTest, SetXpShowsTheProgressWithinItsLevelAtOnce) {
  struct Case {
    int xp, level;
    float fill;
  };
  // 210 XP is 30 into level 3's span of 120, hence 0.25. A threshold belongs to the level it
  // opens, so 60 is level 2 at zero. The top level has no span and shows full, even at 900.
  for (const Case c : {Case{0, 1, 0}, Case{30, 1, 0.5f}, Case{60, 2, 0}, Case{210, 3, 0.25f}, Case{300, 4, 1}, Case{900, 4, 1}}) {
    SCOPED_TRACE(c.xp);
    const auto level = bar->SetXp(c.xp);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->Level, c.level);
    EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill);
  }
}

TEST_F(XpProgressBarTest, FillsOneLevelSpanPerRealSecondWhateverTheTimeScale) {
  world.Time().SetTimeScale(0);  // the game-over screen may stand over a stopped game
  bar->SetXp(0);
  const Task<bool> done = bar->IncreaseXpAsync(30);
  world.Step(0.25);  // a quarter of level 1's 60 XP
  EXPECT_EQ(bar->CurrentXp(), 15);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_TRUE(sound->Loop());
  EXPECT_FLOAT_EQ(sound->Pitch(), 0.8f + 0.25f);
  // Another 15 XP reaches the target of 30, so the task completes within this frame.
  world.Step(0.25);
  ASSERT_TRUE(done.IsCompleted());
  EXPECT_TRUE(done.Result());
  EXPECT_EQ(bar->CurrentXp(), 30);
  EXPECT_FALSE(sound->Loop());  // plays out
  EXPECT_TRUE(levelsReached.empty());
}

TEST_F(XpProgressBarTest, CrossingThresholdsRaisesEachLevelOnceAndGoesOnFromZero) {
  testing::LogCapture log;
  bar->SetXp(30);
  const Task<bool> done = bar->IncreaseXpAsync(30 + 120 + 60);  // to 240: levels 2 and 3, half of 3
  // Half a second of level 1's span is 30 XP, taking 30 to 60. Landing exactly on a threshold
  // already counts as reaching the level, and the fill starts again from zero.
  world.Step(0.5);  // exactly onto level 2's threshold
  EXPECT_EQ(bar->CurrentXp(), 60);
  EXPECT_EQ(levelsReached, std::vector<int>{2});
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  EXPECT_EQ(bar->CurrentLevel()->Level, 2);
  // Levels 2 and 3 both span 120 XP, so a frame of 0.1 s adds about 12. The end, 240, is 60 into
  // level 3, which gives the fill of 0.5.
  FillUntilDone(done, 0.1);
  EXPECT_TRUE(done.Result());
  EXPECT_EQ(levelsReached, (std::vector<int>{2, 3}));
  EXPECT_EQ(bar->CurrentXp(), 240);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
  EXPECT_TRUE(log.Contains("Finished increasing XP"));
}

TEST_F(XpProgressBarTest, ThePitchRisesUpToItsCapAndResetsToTheSoundsOwn) {
  // The cap is 0.7 above the sound's own 0.8, and 250 XP takes more than two seconds to fill, long
  // enough to reach it. The pitch then stays raised until ResetPitch().
  bar->MaxPitch = 1.5f;
  bar->SetXp(0);
  const Task<bool> done = bar->IncreaseXpAsync(250);
  FillUntilDone(done, 0.2);
  EXPECT_FLOAT_EQ(sound->Pitch(), 1.5f);
  bar->ResetPitch();
  EXPECT_FLOAT_EQ(sound->Pitch(), 0.8f);
}

TEST_F(XpProgressBarTest, IncreasesThatCannotFillStillFinish) {
  // A frame of 0.001 s would give 0.06 XP, so taking it as 1 finishes 3 XP in three frames. From
  // 250, four frames of 12 XP reach 298 and the fifth reaches the top at 300; the other 150 XP
  // need no frames, yet count in the final 450. Adding nothing leaves the fill at 10/60.
  struct Case {
    const char* what;
    int from, add;
    double frame;
    int finalXp;
    float finalFill;
    int maxFrames;
  };
  // A step below 1 XP is taken as 1; the top level and nothing to add finish at once, full.
  for (const Case c : {Case{"tiny frames", 0, 3, 0.001, 3, 0.05f, 3}, Case{"at the top", 300, 50, 0.1, 350, 1, 0},
                       Case{"nothing", 10, 0, 0.1, 10, 10.0f / 60, 0}, Case{"past the top", 250, 200, 0.1, 450, 1, 5}}) {
    SCOPED_TRACE(c.what);
    bar->SetXp(c.from);
    const Task<bool> done = bar->IncreaseXpAsync(c.add);
    // The frame count is an upper bound. Where it is 0, the task must be complete before the world
    // has stepped at all.
    EXPECT_LE(FillUntilDone(done, c.frame), c.maxFrames);
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());
    EXPECT_EQ(bar->CurrentXp(), c.finalXp);
    EXPECT_NEAR(fill->FillAmount(), c.finalFill, 1e-6);
  }
}

TEST_F(XpProgressBarTest, ALevelUpBumpsTheBarAndPutsItBack) {
  const Vector3 place = bar->GetTransform().LocalPosition();
  bar->SetXp(50);
  const Task<bool> done = bar->IncreaseXpAsync(20);
  world.Step(0.2);  // 12 XP: onto level 2
  ASSERT_EQ(levelsReached, std::vector<int>{2});
  // A short step lands in the middle of the bump, while the bar is still enlarged.
  world.Step(0.03);
  EXPECT_GT(bar->GetTransform().LocalScale().x, 1.0f);
  // Half a second is enough for the bump to end and for the remaining XP to fill.
  world.Play(0.5, 1.0 / 60);
  EXPECT_FLOAT_EQ(bar->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(bar->GetTransform().LocalPosition().x, place.x);
  EXPECT_TRUE(done.IsCompleted());
}

TEST_F(XpProgressBarTest, DestroyedWhileFillingAnswersFalse) {
  bar->SetXp(0);
  const Task<bool> done = bar->IncreaseXpAsync(100);
  // 100 XP needs more than a second, so the fill is still under way when its object is destroyed.
  world.Step(0.1);
  Object::DestroyImmediate(&bar->GetGameObject());
  // Lets the pending fill notice the destruction and answer. Only the task is read from here on,
  // as the bar no longer exists.
  world.Drain();
  ASSERT_TRUE(done.IsCompleted());
  EXPECT_FALSE(done.Result());
}

}  // namespace
}  // namespace hopscape
