// Two minutes of the real game with the autopilot at the controls, seed 7, folded into one hash of
// the state at the end. Every build (Debug, sanitizers at -O1, Release) must reach the same value:
// floating point is never fused, so the same steps give the same bits.
//
// A deliberate change of how the game or the bot plays changes the value: update PINNED_STATE in
// the same commit, and say in its message why the rounds changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "bot/BotRun.h"
#include "content/GameContent.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "round/CollisionManager.h"
#include "round/Enemy.h"
#include "round/TimeTracker.h"
#include "spawning/RandomSpawnScript.h"
#include "spawning/SpawnScript.h"

namespace hopscape {
namespace {

constexpr std::uint64_t SEED = 7;
constexpr long long FRAMES = 7200;  // 120 s at the headless step
constexpr std::uint64_t PINNED_STATE = 0x0ddd5094143268b6ull;

/// FNV-1a over the bit patterns of the values folded in, in order.
class StateHash {
 public:
  template <class T>
  void Fold(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) _h = (_h ^ bytes[i]) * 1099511628211ull;
  }
  std::uint64_t Value() const { return _h; }

 private:
  std::uint64_t _h = 14695981039346656037ull;
};

struct Creep {
  EnemyType Kind;
  float X, Y;
  auto Key() const { return std::tuple(Kind, std::bit_cast<std::uint32_t>(X), std::bit_cast<std::uint32_t>(Y)); }
};

/// The creeps on the stage now, alive, in an order of their own (not the pools').
std::vector<Creep> LiveCreeps() {
  std::vector<Creep> creeps;
  for (const Enemy* enemy : Object::FindObjectsOfType<Enemy>()) {
    if (!enemy->GetGameObject().ActiveInHierarchy() || enemy->IsDead()) continue;
    const Vector3 p = enemy->GetTransform().Position();
    creeps.push_back({enemy->EnemyType, p.x, p.y});
  }
  std::sort(creeps.begin(), creeps.end(), [](const Creep& a, const Creep& b) { return a.Key() < b.Key(); });
  return creeps;
}

TEST(BotRoundDeterminism, TwoMinutesOfSeedSevenEndInThePinnedState) {
  content::RegisterGameContent();
  EngineRandom::Seed(SEED);
  BotSession session("Main");
  ASSERT_TRUE(session.Started());
  const std::optional<BotRoundResult> ended = session.PlayRound(FRAMES);
  ASSERT_FALSE(ended.has_value()) << "the goat died after " << ended->Seconds << " s, " << ended->Kills << " kills";
  ASSERT_EQ(session.Frames(), FRAMES);

  const Clock& clock = Clock::Main();
  ASSERT_EQ(clock.FrameCount(), FRAMES);
  EXPECT_NEAR(clock.GameTime(), static_cast<double>(FRAMES) * FrameLoop::HEADLESS_STEP, 1e-9);
  const LevelManager* level = LevelManager::Instance();
  const Character* goat = level != nullptr ? level->FirstPlayer() : nullptr;
  ASSERT_NE(goat, nullptr);
  ASSERT_NE(goat->Controller(), nullptr);
  const TimeTracker* timer = TimeTracker::Instance();
  const CollisionManager* collisions = CollisionManager::Instance();
  const SpawnScript* script = SpawnScript::Instance();
  ASSERT_NE(timer, nullptr);
  ASSERT_NE(collisions, nullptr);
  ASSERT_NE(script, nullptr);
  const RandomSpawnScript* waves = script->RandomSpawnScript.Get();
  ASSERT_NE(waves, nullptr);
  const std::vector<Creep> creeps = LiveCreeps();
  // Two minutes into its first round the bot is still playing a full stage: a hash of an empty
  // one would pin nothing.
  EXPECT_GT(timer->CurrentRoundTimeElapsed(), 60.0f);
  EXPECT_GT(collisions->KillCount(), 0);
  EXPECT_FALSE(creeps.empty());

  StateHash hash;
  hash.Fold(clock.GameTime());
  hash.Fold(clock.FrameCount());
  const Vector3 at = goat->GetTransform().Position();
  const Vector2 speed = goat->Controller()->Speed();
  hash.Fold(at.x), hash.Fold(at.y), hash.Fold(speed.x), hash.Fold(speed.y);
  if (const Health* health = goat->GetHealth()) hash.Fold(health->CurrentHealth());
  hash.Fold(creeps.size());
  for (const Creep& c : creeps) hash.Fold(c.Kind), hash.Fold(c.X), hash.Fold(c.Y);
  hash.Fold(timer->CurrentRoundTimeElapsed());
  hash.Fold(collisions->KillCount());
  hash.Fold(script->CurrentPhase());
  hash.Fold(waves->WaveCount());
  // The engine's random source has no reader of its state; its next draw stands for it.
  hash.Fold(EngineRandom::Range(0, std::numeric_limits<int>::max()));

  EXPECT_EQ(hash.Value(), PINNED_STATE) << "round time " << timer->CurrentRoundTimeElapsed() << " s, kills "
                                         << collisions->KillCount() << ", phase " << script->CurrentPhase() << ", wave "
                                         << waves->WaveCount() << ", " << creeps.size() << " creeps, goat at (" << at.x
                                         << ", " << at.y << ")";
}

}  // namespace
}  // namespace hopscape
