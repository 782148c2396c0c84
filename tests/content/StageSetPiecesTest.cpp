// The stage's set-piece data: the meme trigger hangs where only a stomp's bounce carries the goat,
// and broken data is named and left out.

#include "content/StageSetPieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Tuning.h"
#include "spawning/SpawnLocation.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape::testing {
namespace {

using StageSetPiecesTest = WorldTest;

/// Height a jump of `height` climbs, and the climb of an upward speed under `gravity`.
float Climb(float speed, float gravity) { return speed * speed / (2 * std::fabs(gravity)); }

TEST_F(StageSetPiecesTest, TheMemeTriggerIsOutOfReachWithoutAStomp) {
  const content::StageLayout layout = content::LoadStageLayout("Main");
  const std::optional<content::StageSetPieces> pieces = content::LoadStageSetPieces("Main");
  ASSERT_TRUE(pieces.has_value());
  const content::GoatTuning goat = content::LoadGoatTuning();
  const float triggerBottom = pieces->MemeTriggerAt.y - 0.5f * pieces->MemeTriggerSize;
  const float goatHeight = goat.Body.Size.y;

  // The highest floor the goat stands on: the one-way platforms and the ground.
  float highestFloor = -1e9f;
  for (const content::StageBlock& block : layout.Blocks)
    if (block.OneWay || block.Name == "Ground") highestFloor = std::max(highestFloor, block.Center.y + 0.5f * block.Size.y);
  const float jumpReach = highestFloor + goat.JumpHeight + goat.AirJumpHeight + goatHeight;
  EXPECT_LT(jumpReach, triggerBottom) << "a double jump from the highest platform falls short";

  // A stomp on a creep where the highest portal opens bounces the goat up, and its air jump is
  // still left.
  float highestSpawn = -1e9f;
  for (const auto& [name, at] : layout.SpawnPoints) highestSpawn = std::max(highestSpawn, at.y);
  const float stompReach = highestSpawn + Climb(goat.StompKnockback, goat.Gravity) + goat.AirJumpHeight + goatHeight;
  EXPECT_GT(stompReach, triggerBottom + 0.5f) << "a stomp up there gets the goat to it";
  EXPECT_LT(pieces->MemeTriggerAt.y + 0.5f * pieces->MemeTriggerSize, layout.Bounds.Max.y) << "inside the stage";
}

TEST_F(StageSetPiecesTest, BrokenDataIsNamedAndLeftOut) {
  LogCapture log;
  EXPECT_FALSE(content::LoadStageSetPieces("NoSuchStage").has_value());
  EXPECT_TRUE(log.Contains("Stages/NoSuchStageSetPieces.json cannot be used"));
}

}  // namespace
}  // namespace hopscape::testing
