// The effects that stand in for hidden models: a stomped creep's squash and puff, the dead goat's
// tumble, and the air jump's burst. Each is watched frame by frame on the round's test stage.

#include <gtest/gtest.h>

#include <memory>

#include "core/Events.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "round/AirJumpBurst.h"
#include "round/DeathTumble.h"
#include "core/GameFlowState.h"
#include "core/PlayerEvents.h"
#include "round/StompEffects.h"
#include "support/AllocationCounter.h"
#include "support/RoundStage.h"

namespace hopscape {
namespace {

// A blank 100 by 100 sprite for the puff and the burst to draw. Each call builds a new shared one,
// so the two effects hold different handles.
SpriteHandle Disc() {
  Sprite sprite;
  sprite.Name = "disc";
  sprite.Width = sprite.Height = 100;
  return std::make_shared<const Sprite>(sprite);
}

class RoundEffectsTest : public testing::RoundStageTest {
 protected:
  // All three effects sit on one object added to the round stage. Their sprites and the feet
  // offset are assigned before Settle(), so they are in place before a test body runs.
  RoundEffectsTest() {
    auto& object = GameObject::Create("RoundEffects");
    stomps = &object.AddComponent<StompEffects>();
    stomps->PuffSprite = Disc();
    tumble = &object.AddComponent<DeathTumble>();
    burst = &object.AddComponent<AirJumpBurst>();
    burst->BurstSprite = Disc();
    burst->FeetBelowCentre = 0.5f;
    Settle();
  }

  /// Drops the goat onto `creep` and steps until the frame of the stomp; false without one.
  bool StompOn(const Enemy& creep) {
    // Success is read from the streak and not from the creep, because a stomp that merely takes a
    // hat off counts too. The old size is kept first, since a second stomp in the same streak
    // takes it from 1 to 2 and not from 0 to 1.
    const int streak = streaks->CurrentStreakSize();
    const Vector3 at = creep.GetTransform().Position();
    PlaceGoat({at.x - 0.2f, creep.DefenseCollider->Bounds().Max.y + 0.25f}, {0, -4});
    for (int i = 0; i < 20; ++i) {
      world.Step();
      if (streaks->CurrentStreakSize() > streak) return true;
    }
    return false;
  }

  /// Steps frames until `seconds` of game time have passed since `since`.
  void StepTo(double since, double seconds) {
    while (Clock::Main().GameTime() - since < seconds - 1e-9) world.Step();
  }

  // Goes through the character to its model's renderer without a null check, so the creep needs
  // both. It may be called after the kill has hidden the model.
  static const SpriteRenderer& ModelOf(const Enemy& creep) {
    return *creep.GetComponent<Character>()->CharacterModel()->GetComponent<SpriteRenderer>();
  }

  StompEffects* stomps = nullptr;
  DeathTumble* tumble = nullptr;
  AirJumpBurst* burst = nullptr;
};

TEST_F(RoundEffectsTest, AKilledCreepSquashesFlatOnItsFeetThenPuffsAway) {
  Enemy& pea = SpawnCreep({4, 0});
  ASSERT_TRUE(StompOn(pea));
  const SpriteHandle frame = ModelOf(pea).GetSprite();  // hidden, it keeps the frame it last showed
  ASSERT_TRUE(frame);
  ASSERT_TRUE(pea.IsDead());
  // No frame has run since StompOn returned, so this is the game time of the stomp itself. The
  // later StepTo calls count from it, not from each other.
  const double killedAt = Clock::Main().GameTime();
  EXPECT_FALSE(pea.GetComponent<Character>()->ModelShown()) << "the kill still hides the creep";

  const SpriteEcho& echo = stomps->Echo(0);
  ASSERT_TRUE(echo.Shown());
  EXPECT_EQ(echo.Renderer()->GetSprite(), frame) << "the creep's last frame";
  // The creep was spawned at height 0, so the lower edge of the echo's bounds should be there too.
  // The same check half way through the squash shows that the scaling is anchored at the feet:
  // scaling about the centre would lift the lower edge.
  EXPECT_NEAR(echo.Renderer()->WorldBounds().y, 0.0f, 0.05f) << "standing where the creep stood";

  StepTo(killedAt, StompEffects::SQUASH_SECONDS / 2);
  const Vector3 mid = echo.Pivot()->GetTransform().LocalScale();
  EXPECT_LT(mid.y, 0.8f);
  EXPECT_GT(mid.y, StompEffects::FLAT_SCALE.y);
  EXPECT_GT(mid.x, 1.1f) << "squashed out sideways";
  EXPECT_NEAR(echo.Renderer()->WorldBounds().y, 0.0f, 0.05f) << "its feet stay on the ground";
  EXPECT_FALSE(stomps->Puff(0)->GetGameObject().ActiveSelf());

  StepTo(killedAt, StompEffects::SQUASH_SECONDS + StompEffects::PUFF_SECONDS / 3);
  EXPECT_FALSE(echo.Shown()) << "flat, it bursts";
  const SpriteRenderer& puff = *stomps->Puff(0);
  ASSERT_TRUE(puff.GetGameObject().ActiveSelf());
  EXPECT_GT(puff.GetColor().a, 0.3f);
  // Copied out as plain floats because `puff` is a reference to the live renderer, whose scale and
  // alpha change with the following frames.
  const float early = puff.GetTransform().LocalScale().x;
  const float earlyAlpha = puff.GetColor().a;
  StepTo(killedAt, StompEffects::SQUASH_SECONDS + StompEffects::PUFF_SECONDS * 0.8);
  EXPECT_GT(puff.GetTransform().LocalScale().x, early) << "the puff swells";
  EXPECT_LT(puff.GetColor().a, earlyAlpha) << "and fades";
  // StepTo stops at the first frame at or past the given time. The extra 0.02 s puts that frame
  // clearly beyond the end, so the check does not hang on a frame that lands right on it.
  StepTo(killedAt, StompEffects::SQUASH_SECONDS + StompEffects::PUFF_SECONDS + 0.02);
  EXPECT_FALSE(puff.GetGameObject().ActiveSelf());
}

// StompOn still returns true here: the hit grows the streak while the creep lives. Each slot of
// the pool is searched, so an echo started in a later slot would be caught as well.
TEST_F(RoundEffectsTest, AHatKnockedOffIsNoKillAndLeavesNoSquash) {
  Enemy& pea = SpawnCreep({4, 0});
  pea.WearAHat();
  ASSERT_TRUE(StompOn(pea));
  EXPECT_FALSE(pea.IsDead());
  for (int i = 0; i < StompEffects::POOL_SIZE; ++i) EXPECT_FALSE(stomps->Echo(i).Shown());
}

TEST_F(RoundEffectsTest, TheStompSoundClimbsWithTheStreak) {
  float last = 0;
  // Strictly rising from size 1 to 11. `last` leaves the loop holding the pitch for 11, which the
  // check for size 30 then uses as the ceiling.
  for (int size = 1; size <= 11; ++size) {
    EXPECT_GT(StompEffects::StompPitch(size), last) << size;
    last = StompEffects::StompPitch(size);
  }
  EXPECT_EQ(StompEffects::StompPitch(1), 1.0f);
  EXPECT_NEAR(StompEffects::StompPitch(8), 2.0f, 1e-5f) << "an octave up on the eighth";
  EXPECT_EQ(StompEffects::StompPitch(30), last) << "held at the top";

  // On the stage: a streak of two creeps, the second stomp sounds a step higher.
  Enemy& first = SpawnCreep({4, 0});
  Enemy& second = SpawnCreep({8, 0});
  ASSERT_TRUE(StompOn(first));
  EXPECT_EQ(first.StompSound->Pitch(), StompEffects::StompPitch(1));
  ASSERT_TRUE(StompOn(second));
  // Confirms that the goat did not end its streak between the two creeps. With a size of 1 the
  // next check would be comparing against the wrong step.
  ASSERT_EQ(streaks->CurrentStreakSize(), 2);
  EXPECT_EQ(second.StompSound->Pitch(), StompEffects::StompPitch(2));
}

TEST_F(RoundEffectsTest, TheSquashAndPuffAllocateNothingWhileTheyRun) {
  Enemy& pea = SpawnCreep({4, 0});
  ASSERT_TRUE(StompOn(pea));
  ASSERT_TRUE(stomps->Echo(0).Shown());
  std::size_t allocations = 0;
  for (int frame = 0; frame < 30; ++frame) {
    // The stage's own frame runs before the counter exists, so what the rest of the world
    // allocates is left out. The three effects are then updated once more by hand, and just those
    // calls are counted.
    world.Step();
    testing::AllocationCounter counter;
    stomps->Update();
    tumble->Update();
    burst->Update();
    allocations += counter.Allocations();
  }
  EXPECT_EQ(allocations, 0u);
}

TEST_F(RoundEffectsTest, TheDeadGoatFlashesThenTumblesOffTheStage) {
  PlaceGoat({0, 0});
  world.Step();
  const SpriteRenderer& model = *body->CharacterModel()->GetComponent<SpriteRenderer>();
  const SpriteHandle frame = model.GetSprite();
  body->Kill();
  // The tumble starts from this event and not from Kill(): the next test gets one by dispatching
  // the event alone.
  Svc::Get<Events>().Dispatch(PlayerDeathEvent{});
  const double diedAt = Clock::Main().GameTime();
  const SpriteEcho& echo = tumble->Echo();
  ASSERT_TRUE(echo.Shown());
  EXPECT_EQ(echo.Renderer()->GetSprite(), frame);
  const float startY = echo.Pivot()->GetTransform().Position().y;

  bool flashed = false;
  while (Clock::Main().GameTime() - diedAt < DeathTumble::FLASH_SECONDS) {
    // The tint may come and go during the flash, so each frame is looked at and one with green
    // below 0.9 is enough.
    flashed = flashed || echo.Renderer()->GetColor().g < 0.9f;
    world.Step();
  }
  EXPECT_TRUE(flashed);

  StepTo(diedAt, DeathTumble::FLASH_SECONDS + 0.25);
  // Kept as the reference for the sideways check further down: by the end the goat must be left of
  // where it was on the way up.
  const Vector3 up = echo.Pivot()->GetTransform().Position();
  EXPECT_GT(up.y, startY + 1.0f) << "knocked up first";
  EXPECT_GT(std::abs(echo.Pivot()->GetTransform().LocalEulerAngles().z), 20.0f) << "spinning";
  StepTo(diedAt, DeathTumble::TUMBLE_SECONDS - 0.05);
  EXPECT_LT(echo.Pivot()->GetTransform().Position().y, startY - 3.0f) << "and falls off the bottom";
  EXPECT_LT(echo.Pivot()->GetTransform().Position().x, up.x) << "away from the way it faced (right)";
  StepTo(diedAt, DeathTumble::TUMBLE_SECONDS + 0.02);
  EXPECT_FALSE(echo.Shown());
}

TEST_F(RoundEffectsTest, ANewRoundClearsATumbleStillRunning) {
  Svc::Get<Events>().Dispatch(PlayerDeathEvent{});
  ASSERT_TRUE(tumble->Echo().Shown());
  GameFlowEvent spawn;
  spawn.PreviousState = GameFlowState::DeathComplete;
  spawn.CurrentState = GameFlowState::SpawnStart;
  Svc::Get<Events>().Dispatch(spawn);
  // No frame is stepped after the dispatch, so the tumble has to be cleared while the event is
  // being handled, not in a later update.
  EXPECT_FALSE(tumble->Echo().Shown());
  EXPECT_FALSE(tumble->Tumbling());
}

TEST_F(RoundEffectsTest, OnlyAnAirJumpBurstsUnderTheFeet) {
  PlayerJumpEvent jump;
  jump.Transform = &goatObject->GetTransform();
  jump.IsGrounded = true;
  Svc::Get<Events>().Dispatch(jump);
  // Slot 0 stays free after the grounded jump, which is why the air jump below can be expected in
  // that same slot.
  EXPECT_FALSE(burst->Burst(0)->GetGameObject().ActiveSelf()) << "a jump from the ground has its own dust";

  jump.IsGrounded = false;
  Svc::Get<Events>().Dispatch(jump);
  const double at = Clock::Main().GameTime();
  const SpriteRenderer& ring = *burst->Burst(0);
  ASSERT_TRUE(ring.GetGameObject().ActiveSelf());
  // The 0.5 is the FeetBelowCentre set in the fixture's constructor.
  EXPECT_NEAR(ring.GetTransform().Position().y, goatObject->GetTransform().Position().y - 0.5f, 1e-4f);
  const float small = ring.GetTransform().LocalScale().x;
  StepTo(at, AirJumpBurst::BURST_SECONDS / 2);
  EXPECT_GT(ring.GetTransform().LocalScale().x, small);
  EXPECT_LT(ring.GetColor().a, 0.85f);
  StepTo(at, AirJumpBurst::BURST_SECONDS + 0.02);
  EXPECT_FALSE(ring.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace hopscape
