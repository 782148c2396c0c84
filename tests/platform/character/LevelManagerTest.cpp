/*
 * Checks how the level manager starts a level, respawns players, kills characters that fall out of
 * bounds and handles time scale requests. The fixture listens on the shared engine event channel
 * and stores the event types in order, so tests can compare the whole history. A level raises
 * nothing until the first step; characters are made before that step, since that is when players
 * are looked up if none were set. Deaths of AI characters must leave the history unchanged.
 */
#include "platform/character/LevelManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/character/CharacterAbility.h"
#include "platform/character/EngineEvent.h"
#include "platform/engine/Clock.h"
#include "support/CharacterStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBlock;
using testing::CharacterParts;
using testing::MakeCharacter;

class RespawnCount final : public CharacterAbility {
 public:
  void OnRespawn() override { ++respawns; }
  int respawns = 0;
};

class LevelManagerTest : public testing::WorldTest {
 protected:
  LevelManagerTest() {
    EngineEvents::Channel().Add(Listener<EngineEvent>::Fn(this, &LevelManagerTest::Hear));
  }
  // The channel is reached through a static call and holds a pointer to this fixture, so the
  // listener is taken off before the fixture goes away.
  ~LevelManagerTest() override { EngineEvents::Channel().Remove(Listener<EngineEvent>::Fn(this, &LevelManagerTest::Hear)); }
  // A named function instead of a lambda, because Remove is given a listener built anew and needs
  // the same function and the same pointer that Add got.
  static void Hear(void* self, const EngineEvent& e) { static_cast<LevelManagerTest*>(self)->heard.push_back(e.EventType); }

  LevelManager& MakeLevel(const LevelManagerDef& def = {}) {
    return GameObject::Create("level").AddComponent<LevelManager>(def);
  }
  std::vector<EngineEventType> heard;
};

TEST_F(LevelManagerTest, RaisesLevelStartThenPlayerDeathThenRespawn) {
  AddBlock("floor", {0, -0.5f}, {40, 1});
  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 0.5f}});
  CharacterParts creep = MakeCharacter("creep", {.Position = {3, 0.5f}, .Type = CharacterType::AI});
  LevelManager& level = MakeLevel();
  EXPECT_TRUE(heard.empty()) << "not before the level starts";
  world.Step();
  creep.Life->Kill();
  EXPECT_EQ(heard, (std::vector{EngineEventType::LevelStart})) << "a creep's death is not the player's";
  goat.Life->Damage(100, creep.Object, 0, 0);
  // The damage has already killed the goat, so this second death must not add another PlayerDeath
  // to the history.
  goat.Life->Kill();
  level.Respawn();
  EXPECT_EQ(heard, (std::vector{EngineEventType::LevelStart, EngineEventType::PlayerDeath, EngineEventType::Respawn}));
  goat.Body->Kill();
  EXPECT_EQ(heard.back(), EngineEventType::PlayerDeath) << "dies again after the respawn";
}

TEST_F(LevelManagerTest, RespawnRevivesThePlayersAtTheCurrentCheckpoint) {
  AddBlock("floor", {0, -0.5f}, {40, 1});
  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 0.5f}});
  auto& hooks = goat.Object->AddComponent<RespawnCount>();
  LevelManager& level = MakeLevel();
  auto& first = GameObject::Create("first").AddComponent<Checkpoint>();
  auto& second = GameObject::Create("second").AddComponent<Checkpoint>();
  second.GetTransform().SetPosition({-6, 4, 0});
  level.AddCheckpoint(first);
  level.AddCheckpoint(second);
  EXPECT_EQ(level.CurrentCheckpoint(), &first) << "the first one added";
  level.SetCurrentCheckpoint(&second);
  world.Step();

  // Leaves the goat as badly off as possible: moving, dead, its model hidden and its object
  // inactive. Respawn must undo each of these, and the checks before the next step show that it
  // does so at once.
  goat.Controller->SetForce({5, 5});
  goat.Life->Kill();
  goat.Body->ShowModel(false);
  goat.Object->SetActive(false);
  level.Respawn();

  EXPECT_TRUE(goat.Object->ActiveSelf());
  EXPECT_EQ(goat.Body->Condition().CurrentState(), ConditionState::Normal);
  EXPECT_EQ(goat.Life->CurrentHealth(), goat.Life->MaximumHealth());
  EXPECT_TRUE(goat.Model->ActiveSelf());
  EXPECT_EQ(goat.Position(), (Vector2{-6, 4}));
  EXPECT_EQ(goat.Controller->Speed(), (Vector2{0, 0}));
  EXPECT_EQ(hooks.respawns, 1);
  // The checkpoint is 4 units up and the floor's top is at -0.5 + 0.5 = 0. One second is enough to
  // fall there, which shows that the controller works again after the respawn.
  world.Frames(60);
  EXPECT_NEAR(goat.Feet(), 0, 1e-3f) << "and plays on from there";
}

TEST_F(LevelManagerTest, FindsThePlayerCharactersWhenNoneWereSet) {
  MakeCharacter("creep", {.Type = CharacterType::AI});
  CharacterParts goat = MakeCharacter("goat");
  MakeCharacter("second goat");
  LevelManager& level = MakeLevel();
  world.Step();
  // The AI creep is left out even though it was made first, and the first player is the goat that
  // was made before the other.
  ASSERT_EQ(level.Players().size(), 2u);
  EXPECT_EQ(level.FirstPlayer(), goat.Body);
  EXPECT_EQ(LevelManager::Instance(), &level);
}

TEST_F(LevelManagerTest, CharactersFallingBelowTheLevelBoundsDie) {
  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 0}});
  CharacterParts creep = MakeCharacter("creep", {.Position = {3, 0}, .Type = CharacterType::AI});
  // The lower edge is at y = -5 and there is no floor, so both characters fall past it within the
  // 2 s. Both die, but just one PlayerDeath is heard, for the goat.
  MakeLevel({.UseLevelBounds = true, .LevelBounds = {{-20, -5}, {20, 20}}});
  world.Frames(120);
  EXPECT_TRUE(goat.Body->IsDead());
  EXPECT_TRUE(creep.Body->IsDead());
  EXPECT_EQ(heard, (std::vector{EngineEventType::LevelStart, EngineEventType::PlayerDeath}));
}

TEST_F(LevelManagerTest, TimeScaleRequestsLastUntilRestoredOrForTheirDuration) {
  struct Case {
    const char* label;
    TimeScaleEvent request;
    bool restore;  // RestoreTimeScale after the wait
    float scaleAfter;
  };
  const Case cases[] = {
      {"until further notice", {TimeScaleMethod::For, 0.1f, 0}, false, 0.1},
      {"until restored", {TimeScaleMethod::For, 0.1f, 0}, true, 1},
      {"for half a second of real time", {TimeScaleMethod::For, 0.25f, 0.5f}, false, 1},
      {"frozen until restored", {TimeScaleMethod::For, 0, 0}, true, 1},
  };
  MakeLevel();
  world.Step();
  for (const Case& c : cases) {
    TimeScaleEvents::Trigger(c.request);
    EXPECT_EQ(Clock::Main().TimeScale(), static_cast<double>(c.request.TimeScale)) << c.label;
    // 40 frames are 0.67 s of real time, beyond the 0.5 s request. At scale 0.25 only about 0.17 s
    // of game time goes by, so a duration measured in game time would not have run out yet.
    world.Frames(40);  // 0.67 s of real time
    if (c.restore) LevelManager::RestoreTimeScale();
    // The expected value is a float widened to double, as the clock's value is. 0.1f widened is
    // not the double 0.1, so comparing with a plain 0.1 would fail.
    EXPECT_EQ(Clock::Main().TimeScale(), static_cast<double>(c.scaleAfter)) << c.label;
    // Puts the scale back to 1 for the next case, since the first one leaves it at 0.1.
    LevelManager::RestoreTimeScale();
  }
  LevelManager::SetTimeScale(0.5f);
  EXPECT_EQ(Clock::Main().TimeScale(), 0.5);
}

}  // namespace
}  // namespace hopscape
