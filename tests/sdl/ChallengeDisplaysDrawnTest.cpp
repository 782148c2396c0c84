// The challenge displays drawn by the window front end: each one, shown, is on the screen where
// the player can read it (not clipped away, not under the edge).

#include <gtest/gtest.h>

#include "core/PauseEvent.h"
#include "support/ChallengeDisplaysStage.h"
#include "support/Offscreen.h"
#include "ui/ChallengeItem.h"

namespace hopscape {
namespace {

class ChallengeDisplaysDrawnTest : public testing::Offscreen<testing::ChallengeDisplaysStage> {
 protected:
  /// The footer's inner rim, a light violet line just inside its top edge, at the 1280 x 720 shot.
  static bool FooterRimAt(const testing::Picture& shot, int x) {
    for (int y = 650; y < 720; ++y) {
      const testing::Rgb c = shot.At(x, y);
      if (c.B > 200 && c.R > 150 && c.G > 140 && c.G < 200) return true;
    }
    return false;
  }
  /// Pixels of the checks' green in the list's place at the right edge.
  static int CheckPixels(const testing::Picture& shot) {
    int n = 0;
    for (int y = 0; y < 720; ++y)
      for (int x = 1280 - 320; x < 1280; ++x) {
        const testing::Rgb c = shot.At(x, y);
        n += c.G > 230 && c.R > 110 && c.R < 170 && c.B > 90 && c.B < 150;
      }
    return n;
  }
};

TEST_F(ChallengeDisplaysDrawnTest, TheMarqueeAndThePopUpStandOnTheBottomEdgeWhenShown) {
  Build();
  EXPECT_FALSE(FooterRimAt(Shoot(), 640)) << "hidden below the edge";
  Flow(GameFlowState::SpawnStart);
  world.Play(0.6, 1.0 / 60);
  EXPECT_TRUE(FooterRimAt(Shoot(), 640)) << "the marquee";
  world.Play(6, 1.0 / 60);
  EXPECT_FALSE(FooterRimAt(Shoot(), 640));
  Rounds(1);
  world.Play(0.6, 1.0 / 60);
  EXPECT_TRUE(FooterRimAt(Shoot(), 640)) << "the completion pop-up";
}

TEST_F(ChallengeDisplaysDrawnTest, ThePauseListShowsADoneRowsCheckAtTheRightEdge) {
  Build();
  Svc::Get<Events>().Dispatch(PauseEvent{.Paused = true});
  world.Play(0.3, 1.0 / 60);
  EXPECT_EQ(CheckPixels(Shoot()), 0) << "nothing done yet";
  Svc::Get<Events>().Dispatch(PauseEvent{.Paused = false});
  world.Play(0.3, 1.0 / 60);
  Rounds(1);
  world.Play(4, 1.0 / 60);  // the pop-up, with its own check, has gone
  Svc::Get<Events>().Dispatch(PauseEvent{.Paused = true});
  world.Play(0.3, 1.0 / 60);
  EXPECT_GT(CheckPixels(Shoot()), 100) << "the done row's check";
}

}  // namespace
}  // namespace hopscape
