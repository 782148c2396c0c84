// The round-end flow's personal best: only rounds of 30 s or more that beat "BestTime" count, and
// each one reaches the profile's copy of the best at once.

#include <gtest/gtest.h>

#include "backend/Cloud.h"
#include "backend/User.h"
#include "content/RoundEndTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "progression/StatTracker.h"
#include "round/TimeTracker.h"
#include "support/BackendStage.h"
#include "ui/GameOverDialog.h"
#include "ui/HighScoreDialog.h"
#include "ui/MainUIController.h"

namespace hopscape {
namespace {

class HighScoreStepTest : public testing::BackendStage {
 protected:
  HighScoreStepTest() {
    content::RegisterRoundEndTemplates();
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    backend.AddAccount("device-1", "p-1").ReadOnlyData = {{"LastHighScoreMS", "20000"}};
    const Task<SvcStatus> profile = Svc::Get<User>().Load();
    world.Drain();
    EXPECT_EQ(profile.Result(), SvcStatus::LoadSuccess);
    timer = &GameObject::Create("TimeTracker").AddComponent<TimeTracker>();
    controller = &GameObject::Create("MainUI").AddComponent<MainUIController>();
    controller->TimeTracker = timer;
  }

  // Plays a timed round of `seconds` and runs the round-end screens, closing each; true when the
  // personal-best screen was among them.
  bool RoundEnd(double seconds) {
    timer->StartTracking();
    world.Play(seconds, 0.125);
    timer->StopTracking();
    const Task<bool> flow = controller->StartRoundEndUIFlow();
    world.Drain();
    const auto best = Object::FindObjectsOfType<HighScoreDialog>();
    if (!best.empty()) best.front()->CloseHighScorePanel();
    world.Drain();
    for (auto* over : Object::FindObjectsOfType<GameOverDialog>()) over->Button_TryAgain();
    world.Drain();
    EXPECT_TRUE(flow.IsCompleted());
    return !best.empty();
  }

  TimeTracker* timer = nullptr;
  MainUIController* controller = nullptr;
};

TEST_F(HighScoreStepTest, OnlyARealBestCountsAndTheProfileHearsOfIt) {
  struct Step {
    double seconds;
    bool shown;
    int bestAfter;     // "BestTime"
    int profileAfter;  // the profile's copy of the best, seconds
  } const steps[] = {
      {29.5, false, 0, 20},   // under 30 s never counts
      {30.2, true, 30, 30},
      {30.9, false, 30, 30},  // the same whole seconds is no better
      {45.0, true, 45, 45},
      {31.0, false, 45, 45},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.seconds);
    EXPECT_EQ(RoundEnd(s.seconds), s.shown);
    EXPECT_EQ(StatTracker::GetInt(StatTracker::BEST_TIME_SECONDS, 0), s.bestAfter);
    EXPECT_EQ(Svc::Get<User>().ReadOnlyData()->HighScoreSeconds, s.profileAfter);
  }
  int events = 0;
  for (const auto& e : sink.Events) events += e.Name == "Game_NewPersonalHighScore";
  EXPECT_EQ(events, 2);
}

}  // namespace
}  // namespace hopscape
