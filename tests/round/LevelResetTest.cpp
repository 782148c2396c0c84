/*
 * Exercises the two jobs of the level reset: clearing tagged objects off the stage, and playing a
 * death or respawn sound when the game flow reaches the matching state. The pool tests put copies
 * of registered templates on stage and read, from a trace written by the copies' pool hook, what
 * was given back and in which order. One test runs without a pool, where the tagged objects are
 * destroyed instead. The sound tests send state changes through the flow manager and check two
 * speakers against a delay counted in real time.
 */
#include "round/LevelReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HyperPool.h"
#include "core/IPoolable.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "round/GameFlowManager.h"
#include "support/AudioProbe.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// Pool hooks write "<object>" into this trace when an object is given back.
std::vector<std::string> g_givenBack;

class GiveBackTrace final : public Component, public IPoolable {
 public:
  void PoolStart() override {}
  // Reads the name at give-back time, so the trace shows the name the fixture set on the copy.
  void PoolDestroy() override { g_givenBack.push_back(GetGameObject().Name()); }
};

void Tagged(GameObject& root, const char* tag) {
  root.SetTag(tag);
  root.AddComponent<GiveBackTrace>();
}

class LevelResetTest : public testing::WorldTest {
 protected:
  // The derived fixtures inherit this, so it runs once for each suite and registers the same three
  // paths again.
  static void SetUpTestSuite() {
    Templates::Register("Tests/LevelReset/Creep", [](GameObject& o) { Tagged(o, "Enemy"); });
    Templates::Register("Tests/LevelReset/Gem", [](GameObject& o) { Tagged(o, "DestroyOnRespawn"); });
    Templates::Register("Tests/LevelReset/Portal", [](GameObject& o) { Tagged(o, "Portal"); });
  }
  // Runs after the fixture constructors, so the trace starts empty even if filling the stage wrote
  // to it.
  void SetUp() override { g_givenBack.clear(); }

  LevelReset& reset = GameObject::Create("Level Reset").AddComponent<LevelReset>();
};

class LevelResetPoolTest : public LevelResetTest {
 protected:
  LevelResetPoolTest() {
    hyper.ImmediatePreload = false;
    world.Step();
    // Interleaved, so the order of the give-backs comes from the tags, not from the stage.
    for (const char* kind : {"Gem", "Creep", "Portal", "Creep"}) {
      GameObject* copy = hyper.Get(Templates::Find(std::string("Tests/LevelReset/") + kind));
      copy->SetName(kind);
      copy->SetActive(true);
      onStage.push_back(copy);
    }
  }
  // A copy given back stays alive but inactive, so activity, not existence, tells whether it is
  // still on stage.
  std::vector<std::string> StillOnStage() const {
    std::vector<std::string> names;
    for (const Ref<GameObject>& o : onStage)
      if (o && o->ActiveInHierarchy()) names.push_back(o->Name());
    return names;
  }

  HyperPool& hyper = GameObject::Create("HyperPool").AddComponent<HyperPool>();
  std::vector<Ref<GameObject>> onStage;
};

TEST_F(LevelResetPoolTest, ResetLevelGivesBackCreepsThenLeftoversAndNothingElse) {
  reset.ResetLevel();
  // The stage was filled as Gem, Creep, Portal, Creep, so this order shows that the objects tagged
  // Enemy go before the one tagged DestroyOnRespawn. Portal has neither tag.
  EXPECT_EQ(g_givenBack, (std::vector<std::string>{"Creep", "Creep", "Gem"}));
  EXPECT_EQ(StillOnStage(), std::vector<std::string>{"Portal"});
  for (const Ref<GameObject>& o : onStage) EXPECT_TRUE(o.Alive()) << "pooled, never destroyed";

  reset.ResetLevel();  // an empty stage: nothing more to give back
  EXPECT_EQ(g_givenBack.size(), 3u);
}

TEST_F(LevelResetPoolTest, DestroyAllEnemiesGivesBackOnlyTheCreeps) {
  reset.DestroyAllEnemies();
  EXPECT_EQ(g_givenBack, (std::vector<std::string>{"Creep", "Creep"}));
  EXPECT_EQ(StillOnStage(), (std::vector<std::string>{"Gem", "Portal"}));
}

TEST_F(LevelResetTest, WithoutAPoolTheTaggedObjectsAreDestroyed) {
  GameObject& creep = GameObject::Create("Creep");
  creep.SetTag("Enemy");
  GameObject& leftover = GameObject::Create("Leftover");
  leftover.SetTag("DestroyOnRespawn");
  GameObject& portal = GameObject::Create("Portal");
  // Taken up front because the plain references dangle once the objects are destroyed.
  const Ref<GameObject> creepRef(creep), leftoverRef(leftover), portalRef(portal);
  testing::LogCapture log;

  reset.ResetLevel();
  world.Step();
  EXPECT_FALSE(creepRef.Alive());
  EXPECT_FALSE(leftoverRef.Alive());
  EXPECT_TRUE(portalRef.Alive());
  EXPECT_TRUE(log.Contains("no HyperPool"));
}

// ---- sounds ----

enum class Sound { Death, Respawn };

struct SoundCase {
  const char* name;
  GameFlowState state;
  float delay;  // real seconds
  Sound plays;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class LevelResetSoundTest : public LevelResetTest, public ::testing::WithParamInterface<SoundCase> {
 protected:
  LevelResetSoundTest() {
    reset.DeathAudio = &Speaker("Death");
    reset.RespawnAudio = &Speaker("Respawn");
  }
  static AudioSource& Speaker(const std::string& name) {
    auto& source = GameObject::Create(name).AddComponent<AudioSource>();
    // Four seconds outlast the longest case, 1.25 + 0.02 + 1 = 2.27 s, so a sound started at any
    // point is still playing at the last check.
    source.SetClip(testing::Constant(0.1f, 4 * AUDIO_SAMPLE_RATE, name));
    return source;
  }
  bool Playing(Sound s) const { return (s == Sound::Death ? reset.DeathAudio : reset.RespawnAudio)->IsPlaying(); }
  static Sound Other(Sound s) { return s == Sound::Death ? Sound::Respawn : Sound::Death; }
  GameFlowManager& flow = Svc::Get<GameFlowManager>();
};

TEST_P(LevelResetSoundTest, PlaysItsSoundAfterItsDelayInRealTime) {
  const SoundCase& c = GetParam();
  (c.plays == Sound::Death ? reset.DeathAudioDelay : reset.RespawnAudioDelay) = c.delay;
  Clock::Main().SetTimeScale(0);  // the delay runs on regardless

  flow.GoToState(c.state);
  EXPECT_EQ(Playing(c.plays), c.delay == 0) << "at once only without a delay";
  if (c.delay > 0) {
    // For a delay of 1.25 s this stops at 0.9375 s, still silent; the next part reaches 1.27 s,
    // with the extra 0.02 s keeping the check off the exact moment.
    world.Play(c.delay * 0.75);
    EXPECT_FALSE(Playing(c.plays));
    world.Play(c.delay * 0.25 + 0.02);
    EXPECT_TRUE(Playing(c.plays));
  }
  world.Play(1);
  EXPECT_FALSE(Playing(Other(c.plays)));
}

INSTANTIATE_TEST_SUITE_P(LevelReset, LevelResetSoundTest,
                         ::testing::Values(SoundCase{"DeathAtOnce", GameFlowState::DeathStart, 0, Sound::Death},
                                           SoundCase{"DeathDelayed", GameFlowState::DeathStart, 0.5f, Sound::Death},
                                           SoundCase{"RespawnAtOnce", GameFlowState::SpawnComplete, 0, Sound::Respawn},
                                           SoundCase{"RespawnDelayed", GameFlowState::SpawnComplete, 1.25f,
                                                     Sound::Respawn}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the parameterised fixture as a plain test, which works as long as nothing here calls
// GetParam.
TEST_F(LevelResetSoundTest, StaysQuietForOtherStatesWhileDisabledAndWithoutSounds) {
  flow.GoToState(GameFlowState::LevelStart);
  flow.GoToState(GameFlowState::DeathComplete);
  EXPECT_FALSE(Playing(Sound::Death) || Playing(Sound::Respawn));

  reset.SetEnabled(false);
  flow.GoToState(GameFlowState::DeathStart);
  flow.GoToState(GameFlowState::SpawnComplete);
  EXPECT_FALSE(Playing(Sound::Death) || Playing(Sound::Respawn));

  reset.SetEnabled(true);
  reset.DeathAudioDelay = 0.5f;
  flow.GoToState(GameFlowState::DeathStart);
  // The cue is already scheduled for 0.5 s, so it comes due during the final second of play with
  // its speaker gone.
  Object::DestroyImmediate(&reset.DeathAudio->GetGameObject());  // gone before its cue
  reset.RespawnAudio = nullptr;
  flow.GoToState(GameFlowState::SpawnComplete);
  world.Play(1);  // nothing to play, and nothing breaks
}

}  // namespace
}  // namespace hopscape
