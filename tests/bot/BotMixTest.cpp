// The sound of a whole bot round, mixed as the device would hear it: the stage tune, every stomp,
// chime, portal and the death wail on top of each other never reach full scale.

#include <gtest/gtest.h>

#include <optional>

#include "bot/BotRun.h"
#include "content/GameContent.h"
#include "platform/audio/MasterBus.h"
#include "platform/engine/Random.h"

namespace hopscape {
namespace {

TEST(BotMix, ARoundOfSoundsOverTheTuneStaysBelowFullScale) {
  content::RegisterGameContent();
  EngineRandom::Seed(5);
  BotSession session("Main");
  ASSERT_TRUE(session.Started());
  session.ListenToTheMix();
  // Seed 5's first round ends in death a little after two minutes: the death wail is heard too.
  const std::optional<BotRoundResult> round = session.PlayRound(60 * 60 * 4);
  ASSERT_TRUE(round.has_value());
  session.PlayRound(90);  // the wail and the round-end screens' first moments
  EXPECT_GT(session.MixPeak(), 0.5f) << "the round was heard";
  EXPECT_LE(session.MixPeak(), MasterBus::CEILING) << "full scale is 1";
}

}  // namespace
}  // namespace hopscape
