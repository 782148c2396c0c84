/*
 * Runs the player on a stage with a wall, a camera knocker and health, and checks movement, hits,
 * shades, death and respawn. The fixture writes land, jump, lost-shades and turn notifications as
 * words into one trace, so a test can check their number and order. Several tests call Settle and
 * then clear the trace, which keeps events from the start out of the result. Time is stepped by
 * hand, frame by frame where a single frame matters.
 */
#include "round/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerEvents.h"
#include "cosmetics/Accessory.h"
#include "cosmetics/AccessorySlot.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Feedback.h"
#include "platform/character/FeedbackPlayer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SettingsStore.h"
#include "progression/StatTracker.h"
#include "support/EventTrace.h"
#include "support/RoundStage.h"

namespace hopscape {
namespace {

class PlayerTest : public testing::RoundStageTest {
 protected:
  PlayerTest() {
    trace.Record<PlayerLandEvent>([](const PlayerLandEvent&) { return std::string("land"); });
    trace.Record<PlayerJumpEvent>([](const PlayerJumpEvent& e) { return std::string(e.IsGrounded ? "jump ground" : "jump air"); });
    trace.Record<LostShadesEvent>([](const LostShadesEvent&) { return std::string("lost shades"); });
    goat->DirectionChanged.Add(Listener<PlayerTurned>::Fn(this, [](void* self, const PlayerTurned& t) {
      static_cast<PlayerTest*>(self)->trace.Lines.push_back(t.FacingRight ? "turned right" : "turned left");
    }));
  }

  AccessorySlot& ShadesSlot() const { return *goat->Accessorizer->GetSlot(AccessorySlotType::Shades); }

  testing::EventTrace trace;
};

TEST_F(PlayerTest, WaitsForItsStartDelayThenRunsAtItsSpeed) {
  // At 0.05 s the start delay still holds the goat at 0; by 0.35 s in all it has covered more than
  // 1 unit.
  world.Play(0.05, 1.0 / 60);
  EXPECT_NEAR(goatObject->GetTransform().Position().x, 0, 1e-4);
  world.Play(0.3, 1.0 / 60);
  EXPECT_GT(goatObject->GetTransform().Position().x, 1.0f);
  EXPECT_FLOAT_EQ(controller->Speed().x, goat->Speed);
}

TEST_F(PlayerTest, LandingIsAnnouncedOnceOnTheFrameItTouchesDown) {
  Settle();
  PlaceGoat({0, 3});
  trace.Lines.clear();
  int landedFrames = 0;
  for (int i = 0; i < 45; ++i) {
    // One frame at a time, since JustLanded holds for a single frame and a longer Play could run
    // past it.
    world.Step();
    landedFrames += goat->JustLanded() ? 1 : 0;
  }
  EXPECT_EQ(landedFrames, 1);
  EXPECT_EQ(trace.Lines, std::vector<std::string>{"land"});
  EXPECT_EQ(body->Movement().CurrentState(), MovementState::Walking);
}

TEST_F(PlayerTest, TurnsAtAWallOnceAndMirrorsItsHitBoxes) {
  const Vector2 feetOffset = goat->AttackCollider->Offset();
  const Vector2 bodyOffset = goat->DefenseCollider->Offset();
  PlaceGoat({WALL_X - 2, 0});
  world.Play(1.0, 1.0 / 60);
  EXPECT_FALSE(body->IsFacingRight());
  // A single line shows that the goat does not flip back and forth at the wall.
  EXPECT_EQ(trace.Lines, std::vector<std::string>{"turned left"});
  EXPECT_FLOAT_EQ(goat->AttackCollider->Offset().x, -feetOffset.x);
  EXPECT_FLOAT_EQ(goat->DefenseCollider->Offset().x, -bodyOffset.x);
  EXPECT_FLOAT_EQ(goat->DefenseCollider->Offset().y, bodyOffset.y);
  EXPECT_LT(controller->Speed().x, 0);
}

TEST_F(PlayerTest, TheWallTurnKnocksTheCameraTowardTheNewHeading) {
  PlaceGoat({WALL_X - 1, 0});
  float largestKnock = 0;
  for (int i = 0; i < 30; ++i) {
    world.Step();
    // The knock goes out and comes back, so only the peak over the frames tells its size; the
    // tolerance below allows for frames that miss the exact peak.
    largestKnock = std::max(largestKnock, wallKnocker->GetTransform().LocalPosition().x);
  }
  EXPECT_NEAR(largestKnock, 0.2f, 0.02f);  // facing left now: knocked to +x
  world.Play(0.5, 1.0 / 60);
  EXPECT_NEAR(wallKnocker->GetTransform().LocalPosition().x, 0, 1e-4);
}

TEST_F(PlayerTest, HoldingJumpKeepsHoppingOnEveryLanding) {
  Settle();
  trace.Lines.clear();
  Input::Current().Jump().Press();
  world.Play(3.0, 1.0 / 60);
  int groundJumps = 0, landings = 0;
  for (const std::string& line : trace.Lines) {
    groundJumps += line == "jump ground" ? 1 : 0;
    landings += line == "land" ? 1 : 0;
  }
  EXPECT_GE(groundJumps, 3);
  // The last jump may still be in the air when the 3 s end, so landings may trail ground jumps by
  // one.
  EXPECT_GE(landings, groundJumps - 1);
}

TEST_F(PlayerTest, AHitWithinASecondOfTheLastIsIgnoredEntirely) {
  // Leaves room for the hits below: the cases cost 10, 20 and 20 of the 100 points, so none of
  // them kills.
  health->SetMaximumHealth(100);
  health->ResetHealthToMaxHealth();
  Settle();
  struct Case {
    double after;
    bool taken;
  };
  // A hit at exactly 1.0 s already counts, so the window excludes its end. Eight steps of 0.125 s
  // add up to 1.0 without rounding, which the boundary case needs.
  for (const Case c : {Case{0.5, false}, Case{1.0, true}, Case{1.6, true}}) {
    SCOPED_TRACE(c.after);
    world.Play(1.5);  // past any earlier window
    const int before = health->CurrentHealth();
    EXPECT_FALSE(goat->TakeDamage({10}, nullptr));
    EXPECT_TRUE(goat->Invulnerable());
    world.Play(c.after, 0.125);  // steps that add up exactly
    goat->TakeDamage({10}, nullptr);
    EXPECT_EQ(health->CurrentHealth(), before - (c.taken ? 20 : 10));
  }
}

TEST_F(PlayerTest, AFatalHitReportsTheKill) {
  Settle();
  EXPECT_TRUE(goat->TakeDamage({goat->GetHealth()->MaximumHealth()}, nullptr));
  EXPECT_TRUE(body->IsDead());
}

TEST_F(PlayerTest, ShadesTakeTheHitAndAreLost) {
  Settle();
  goat->RockShades();
  world.Step();
  ASSERT_TRUE(goat->ShadesRocked());
  trace.Lines.clear();
  const int before = health->CurrentHealth();
  EXPECT_FALSE(goat->TakeDamage({10}, nullptr));
  EXPECT_EQ(health->CurrentHealth(), before);
  EXPECT_FALSE(ShadesSlot().HasAnyAccessoryAttached());
  EXPECT_EQ(trace.Lines, std::vector<std::string>{"lost shades"});
  EXPECT_EQ(Announced(), std::vector<std::string>{"Shades lost :(@1"});
  EXPECT_EQ(LastAnnouncedColor(), Player::SHADES_LOST_COLOR);
  EXPECT_EQ(Chiming(), "0000");
}

TEST_F(PlayerTest, AHitTheShadesTakeWhollyStillPlaysTheHurtFeedbackAndFlickers) {
  Settle();
  goat->RockShades();
  world.Step();
  AudioSource& hurt = *goat->DamageFeedbacks->GetFeedbackOfType<SoundFeedback>()->Source;
  ASSERT_FALSE(hurt.IsPlaying());
  const int before = health->CurrentHealth();
  EXPECT_FALSE(goat->TakeDamage({10}, nullptr));
  ASSERT_FALSE(goat->ShadesRocked());
  EXPECT_EQ(health->CurrentHealth(), before) << "damaged by 0";
  EXPECT_TRUE(hurt.IsPlaying());
  EXPECT_TRUE(health->Flickering());
  world.Play(0.25, 1.0 / 60);
  EXPECT_FALSE(health->Flickering()) << "the flicker lasts 0.2 s";

  // A hit inside the second of invulnerability gets no feedback at all.
  goat->DamageFeedbacks->StopFeedbacks();
  // With both silenced, a sound after the next hit could only come from that hit.
  hurt.Stop();
  goat->TakeDamage({10}, nullptr);
  EXPECT_FALSE(hurt.IsPlaying());
  EXPECT_FALSE(health->Flickering());
  // The shades are gone by now, so it is the invulnerability that keeps the health unchanged.
  EXPECT_EQ(health->CurrentHealth(), before);
}

TEST_F(PlayerTest, RockingShadesTwiceCountsOnce) {
  Settle();
  goat->RockShades();
  goat->RockShades();
  EXPECT_TRUE(goat->ShadesRocked());
  EXPECT_EQ(StatTracker::GetInt(StatTracker::SUNGLASSES, 0), 1);
  // The same count under its stored key, which ties this test to the key's spelling.
  EXPECT_EQ(Settings::Store().GetInt("statsSunglasses"), 1);
}

TEST_F(PlayerTest, AttackDamageIsRaisedByWhatItWears) {
  EXPECT_EQ(goat->NewAttackDamage().Amount, goat->BaseAttackDamage);
  goat->RockShades();
  // Set on the accessory after it was put on, so the buff must be read when the damage is asked
  // for.
  ShadesSlot().Accessory()->AttackBuff = 5;
  EXPECT_EQ(goat->NewAttackDamage().Amount, goat->BaseAttackDamage + 5);
}

TEST_F(PlayerTest, DeathPutsTheGoatAwayAndRespawnBringsItBack) {
  Settle();
  goat->RockShades();
  world.Step();
  // Kill skips the hit path, where the shades would absorb the damage and the goat would live.
  body->Kill();
  EXPECT_FALSE(goat->AttackCollider->Enabled());
  EXPECT_FALSE(goat->DefenseCollider->Enabled());
  EXPECT_FALSE(controller->GravityActive());
  EXPECT_FALSE(body->ModelShown());
  EXPECT_FALSE(ShadesSlot().HasAnyAccessoryAttached());
  const Vector3 at = goatObject->GetTransform().Position();
  world.Play(0.5, 1.0 / 60);
  EXPECT_NEAR(goatObject->GetTransform().Position().x, at.x, 1e-4);  // a dead goat does not run

  // The checks below follow without a step in between, so respawn has to restore everything within
  // this call.
  LevelManager::Instance()->Respawn();
  EXPECT_TRUE(goat->AttackCollider->Enabled());
  EXPECT_TRUE(goat->DefenseCollider->Enabled());
  EXPECT_TRUE(controller->GravityActive());
  EXPECT_TRUE(controller->CollisionsEnabled());
  EXPECT_TRUE(body->ModelShown());
}

}  // namespace
}  // namespace hopscape
