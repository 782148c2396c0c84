// The autopilot through a meme: control is taken away for the flight and given back, and the bot
// plays the round on from where the goat lands.

#include <gtest/gtest.h>

#include <vector>

#include "bot/BotRun.h"
#include "content/GameContent.h"
#include "pickups/MemeTrigger.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "round/CollisionManager.h"
#include "round/TimeTracker.h"

namespace hopscape {
namespace {

MemeTrigger* Trigger() {
  const std::vector<MemeTrigger*> found = Object::FindObjectsOfType<MemeTrigger>();
  return found.empty() ? nullptr : found.front();
}

TEST(BotMeme, TheBotPlaysOnAfterTheFlight) {
  content::RegisterGameContent();
  EngineRandom::Seed(7);
  BotSession session("Main");
  ASSERT_TRUE(session.Started());
  // Into the first round, while the opening phases bring only a few creeps.
  ASSERT_FALSE(session.PlayRound(60 * 15).has_value()) << "seed 7's first round lasts minutes";
  MemeTrigger* trigger = Trigger();
  ASSERT_NE(trigger, nullptr);
  trigger->StartMeme();
  ASSERT_FALSE(session.PlayRound(60 * 5).has_value());
  EXPECT_FALSE(Input::Current().DetectionEnabled()) << "no taps count during a meme";

  ASSERT_FALSE(session.PlayRound(60 * 40).has_value()) << "the goat cannot die in flight";
  ASSERT_FALSE(trigger->MemeTriggered) << "control is back";
  EXPECT_TRUE(Input::Current().DetectionEnabled());
  const float back = TimeTracker::Instance()->CurrentRoundTimeElapsed();
  const int killsBefore = CollisionManager::Instance()->KillCount();

  // A minute on: the goat lives on after the landing (the round may last far longer: with armour
  // from the mystery box the bot can play for an hour) and stomps again.
  const std::optional<BotRoundResult> round = session.PlayRound(60 * 60);
  if (round.has_value()) {
    EXPECT_GT(round->Seconds, back + 10) << "the bot kept the goat alive after the landing";
    EXPECT_GT(round->Kills, killsBefore);
  } else {
    EXPECT_GT(TimeTracker::Instance()->CurrentRoundTimeElapsed(), back + 10);
    EXPECT_GT(CollisionManager::Instance()->KillCount(), killsBefore);
  }
}

}  // namespace
}  // namespace hopscape
