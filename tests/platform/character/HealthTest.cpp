/*
 * Checks how a character loses health, refuses hits, flickers, dies and is revived. The fixture
 * makes a goat with 30 health, counts its ability hooks and collects its death events, then steps
 * once so that the character has started before a test touches it. Damage takes the amount, the
 * instigator, the flicker time and the invincibility time, and its result tells whether the hit
 * was accepted. Tables of cases share one goat, so each case begins with Revive.
 */
#include "platform/character/Health.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/character/CharacterAbility.h"
#include "platform/character/FeedbackPlayer.h"
#include "support/CharacterStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::CharacterParts;
using testing::MakeCharacter;

// Counts the character's death and respawn hooks.
class HookCount final : public CharacterAbility {
 public:
  void OnDeath() override { ++deaths; }
  void OnRespawn() override { ++respawns; }
  int deaths = 0;
  int respawns = 0;
};

class HealthTest : public testing::WorldTest {
 protected:
  // Gravity is off because the stage has no floor and some tests run for many frames. The hook
  // counter and the death listener are in place before the first step.
  HealthTest() {
    goat = MakeCharacter("goat", {.Controller = {.GravityActive = false}, .Life = {.MaximumHealth = 30}});
    hooks = &goat.Object->AddComponent<HookCount>();
    instigator = &GameObject::Create("creep");
    goat.Life->DeathListeners.Add(Listener<CharacterDied>::Fn(this, [](void* self, const CharacterDied& e) {
      static_cast<HealthTest*>(self)->deaths.push_back(e);
    }));
    world.Step();
  }
  // Turns seconds into steps of 1/60 s. Adding 0.5 before the cast rounds to the nearest frame, so
  // a product just under a whole number doesn't lose one: 0.05 s gives 3 steps.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step();
  }
  CharacterParts goat;
  HookCount* hooks = nullptr;
  GameObject* instigator = nullptr;
  std::vector<CharacterDied> deaths;
};

TEST_F(HealthTest, DamageLowersHealthAndKillsAtZero) {
  struct Case {
    const char* label;
    std::vector<int> hits;
    int left;
  };
  const Case cases[] = {
      {"two hits", {10, 10}, 10},
      {"an overkill stops at zero", {10, 25}, 0},
      {"a negative hit heals nothing", {-5}, 30},
      {"a hit of nothing", {0}, 30},
  };
  for (const Case& c : cases) {
    goat.Life->Revive();
    deaths.clear();
    // Every hit here counts as accepted, even those of 0 and -5 that leave health at 30. In the
    // overkill case 30 - 10 leaves 20, and the 25 that follows stops at 0 instead of -5.
    for (int hit : c.hits) EXPECT_TRUE(goat.Life->Damage(hit, instigator, 0, 0)) << c.label;
    EXPECT_EQ(goat.Life->CurrentHealth(), c.left) << c.label;
    EXPECT_EQ(goat.Body->IsDead(), c.left == 0) << c.label;
    EXPECT_EQ(deaths.size(), c.left == 0 ? 1u : 0u) << c.label;
    if (c.left == 0) {
      EXPECT_EQ(deaths[0].DeadCharacter, goat.Body) << c.label;
      EXPECT_EQ(deaths[0].Instigator, instigator) << c.label;
    }
  }
}

TEST_F(HealthTest, AnInvincibilityWindowRefusesDamageUntilItCloses) {
  struct Case {
    const char* label;
    float window;  // seconds, given by the first hit
    double wait;   // seconds before the second hit
    bool taken;
  };
  const Case cases[] = {
      {"inside the window", 1, 0.5, false},
      {"after the window", 1, 1.0, true},
      {"no window", 0, 0, true},
  };
  for (const Case& c : cases) {
    // Revive also closes the window left by the case before. The first case ends with half a
    // second still to run, which would otherwise refuse the opening hit of the next one.
    goat.Life->Revive();
    goat.Life->Damage(5, instigator, 0, c.window);
    // A wait of 1.0 s is 60 steps, exactly as long as the window, so the window must already be
    // closed at its end. The second hit then takes 25 down to 20.
    Seconds(c.wait);
    EXPECT_EQ(goat.Life->Damage(5, instigator, 0, 0), c.taken) << c.label;
    EXPECT_EQ(goat.Life->CurrentHealth(), c.taken ? 20 : 25) << c.label;
  }
  goat.Life->Revive();
  goat.Life->SetInvulnerable(true);
  EXPECT_FALSE(goat.Life->Damage(5, instigator, 0, 0)) << "the designer switch";
  goat.Life->Kill();
  EXPECT_TRUE(goat.Body->IsDead()) << "a kill ignores invulnerability";
}

TEST_F(HealthTest, TheDamageFlickerBlinksTheModelForItsDuration) {
  goat.Life->Damage(1, instigator, 0.2f, 0);
  EXPECT_TRUE(goat.Life->Flickering());
  EXPECT_FALSE(goat.Sprite->Enabled()) << "the hit shows at once";
  int blinks = 0;
  // Starts as false to match the hidden sprite just checked, so the first blink counted is a real
  // change.
  bool shown = false;
  for (int frame = 0; frame < 11; ++frame) {  // 0.183 s: still inside the flicker
    world.Step();
    if (goat.Sprite->Enabled() != shown) ++blinks;
    shown = goat.Sprite->Enabled();
  }
  EXPECT_GE(blinks, 3);
  // Three more frames make 14, past the 12 frames that a 0.2 s flicker lasts.
  Seconds(0.05);
  EXPECT_FALSE(goat.Life->Flickering());
  EXPECT_TRUE(goat.Sprite->Enabled()) << "shown again afterwards";

  goat.Life->Damage(1, instigator, 5, 0);
  goat.Life->Kill();
  EXPECT_TRUE(goat.Sprite->Enabled()) << "a death ends the flicker";
}

TEST_F(HealthTest, DeathIsHeardOnceAndRunsTheDeathHooks) {
  goat.Life->Kill();
  goat.Life->Kill();
  EXPECT_FALSE(goat.Life->Damage(10, instigator, 0, 0)) << "no damage to the dead";
  EXPECT_EQ(deaths.size(), 1u);
  EXPECT_EQ(hooks->deaths, 1);
  EXPECT_EQ(goat.Body->Condition().CurrentState(), ConditionState::Dead);
  EXPECT_EQ(goat.Life->CurrentHealth(), 0);
}

TEST_F(HealthTest, ReviveBringsItBackAtFullHealth) {
  goat.Body->ShowModel(false);
  // 50 points against 30 health kills, and the same hit asks for a 3 s window. No time passes
  // before Revive, so only Revive can have ended that window.
  goat.Life->Damage(50, instigator, 0, 3);
  goat.Life->Revive();
  EXPECT_EQ(goat.Life->CurrentHealth(), 30);
  EXPECT_FALSE(goat.Life->Killed());
  EXPECT_FALSE(goat.Life->Invulnerable()) << "the window of the killing hit is over";
  EXPECT_EQ(goat.Body->Condition().CurrentState(), ConditionState::Normal);
  EXPECT_TRUE(goat.Model->ActiveSelf());
  EXPECT_EQ(hooks->respawns, 1);
  goat.Life->Damage(10, instigator, 0, 0);
  goat.Life->ResetHealthToMaxHealth();
  EXPECT_EQ(goat.Life->CurrentHealth(), 30);
}

TEST_F(HealthTest, AcceptedDamagePlaysTheDamageFeedback) {
  int played = 0;
  auto& feedbacks = goat.Object->AddComponent<FeedbackPlayer>("DamageFeedbacks");
  feedbacks.AddFeedback<CustomFeedback>().OnPlay = [&played] { ++played; };
  goat.Life->SetDamageFeedbacks(&feedbacks);
  // The first hit opens a 1 s window and the second arrives in the same frame, so it is refused
  // and must not play the feedback again.
  goat.Life->Damage(1, instigator, 0, 1);
  goat.Life->Damage(1, instigator, 0, 0);
  EXPECT_EQ(played, 1) << "a refused hit plays nothing";
}

}  // namespace
}  // namespace hopscape
