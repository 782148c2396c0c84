// The rating prompt's place in the round-end flow on the real stage: after the personal best and
// before the game-over screen, which waits for it.

#include <gtest/gtest.h>

#include <chrono>

#include "core/DateTimeExtensions.h"
#include "platform/engine/SettingsStore.h"
#include "progression/StatTracker.h"
#include "support/MainStage.h"
#include "ui/RateGame.h"
#include "ui/RateGameUIController.h"

namespace hopscape {
namespace {

class RatingStepTest : public testing::MainStageTest {};

TEST_F(RatingStepTest, ARoundPastAMilestoneShowsThePromptBeforeTheGameOverScreen) {
  // A player past the grace day with enough play; a best no round here beats.
  Settings::Store().SetString(RateGame::KEY_FIRST_PLAY_GRACE_PERIOD_END,
                              ToRoundTripString(std::chrono::system_clock::now() - std::chrono::hours(1)));
  Settings::Store().SetInt(RateGame::KEY_TOTAL_GAME_TIME, 5000);
  StatTracker::SetInt(StatTracker::BEST_TIME_SECONDS, 1000);
  LoadStage();
  ASSERT_TRUE(PlayRound());
  world.Play(41, 1.0 / 60);
  Die();
  ASSERT_TRUE(StepUntil([] { return Find<RateGameUIController>() != nullptr; }));
  world.Play(2, 1.0 / 60);
  EXPECT_EQ(Find<GameOverDialog>(), nullptr) << "the game-over screen waits for the prompt";
  EXPECT_EQ(LastEvent("Rate_Prompted")->Properties["stage"], 40);
  Find<RateGameUIController>()->UserSelectNever();
  ASSERT_TRUE(StepUntil([] { return Find<GameOverDialog>() != nullptr; }));
  EXPECT_EQ(Find<RateGameUIController>(), nullptr);
  EXPECT_EQ(Settings::Store().GetInt(RateGame::KEY_NEVER_PROMPT), 1);
}

}  // namespace
}  // namespace hopscape
