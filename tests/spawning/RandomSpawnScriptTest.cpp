/*
 * Tests the endless random mode: how a wave is put together from formations, when its
 * announcements and portals come, and how its quota grows. Some tests build waves directly and
 * check their contents; others begin the mode, watch the timeline and compare its lines with times
 * computed from the wave that was drawn. Where only the clock matters, spawns are skipped, which
 * must leave the timing as it was.
 */
#include "spawning/RandomSpawnScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "support/LogCapture.h"
#include "support/SpawnStage.h"

namespace hopscape {
namespace {

using Texts = std::vector<std::string>;

class RandomSpawnScriptTest : public testing::SpawnStageTest {
 protected:
  /// Seconds a wave takes from its first portal to its announcement of the next.
  static double WaveSeconds(const Wave& wave) {
    // A formation adds one step per location, its difficulty in seconds and a rest: two locations
    // at difficulty 2 give two steps, 2 s and one rest. The announcement pause then grows with the
    // wave's total difficulty.
    double seconds = 0;
    for (const Formation& f : wave.Formations)
      seconds += RandomSpawnScript::LOCATION_STEP * static_cast<double>(f.SpawnLocations().size()) + f.Difficulty() +
                 RandomSpawnScript::FORMATION_REST;
    return seconds + RandomSpawnScript::ANNOUNCE_SECONDS_PER_DIFFICULTY * wave.TotalDifficulty;
  }
  static std::size_t Portals(const Wave& wave) {
    std::size_t n = 0;
    for (const Formation& f : wave.Formations) n += f.SpawnLocations().size();
    return n;
  }
  /// The "MeanPerFormation" lines logged so far, without the trailing total.
  static Texts Means(const testing::LogCapture& log) {
    // The total depends on which formations were drawn, so it is cut off and the rest of the line
    // can be compared exactly.
    Texts means;
    for (const LogEntry& e : log.Entries())
      if (e.Message.starts_with("MeanPerFormation")) means.push_back(e.Message.substr(0, e.Message.find(", Total")));
    return means;
  }
};

TEST_F(RandomSpawnScriptTest, EveryLocationMapsToTheParentsFieldOfItsName) {
  for (const SpawnLocation location : ALL_SPAWN_LOCATIONS)
    EXPECT_EQ(random->GetSpawn(location), &Location(location)) << SpawnLocationName(location);
}

// Formations are added until their total meets the quota or there are five of them. The rules are
// checked on 300 random waves per quota, so they hold whatever is drawn.
TEST_F(RandomSpawnScriptTest, AWaveStopsAtItsQuotaOrAtFiveFormations) {
  EngineRandom::Seed(3);
  const struct {
    float Quota;
  } cases[] = {{10}, {12}, {25}, {3}, {40}};
  for (const auto& c : cases) {
    random->WaveDifficultyQuota = c.Quota;
    int fullWaves = 0;
    for (int i = 0; i < 300; ++i) {
      const Wave wave = random->BuildRandomWave(c.Quota / RandomSpawnScript::WAVE_SIZE);
      ASSERT_FALSE(wave.Formations.empty());
      ASSERT_LE(wave.Formations.size(), 5u) << c.Quota;
      int total = 0, highest = 0;
      for (const Formation& f : wave.Formations) {
        EXPECT_GE(f.Difficulty(), highest) << "easiest first";
        highest = f.Difficulty();
        total += f.Difficulty();
      }
      EXPECT_EQ(wave.TotalDifficulty, total);
      if (wave.Formations.size() < 5u) {
        EXPECT_GE(static_cast<float>(total), c.Quota) << "a short wave met its quota";
      } else {
        ++fullWaves;
      }
      // The formations are sorted, so the last one drawn can't be told apart, but it is no harder
      // than the hardest. Taking the hardest away must therefore drop below the quota: 3 + 4 + 5
      // with quota 10 leaves 7.
      EXPECT_LT(static_cast<float>(total - highest), c.Quota) << "no formation past the one that met the quota";
    }
    if (c.Quota == 40) {
      // The highest difficulty is 6, so five formations reach 30 at most.
      EXPECT_EQ(fullWaves, 300) << "five formations cannot reach 40";
    }
  }
}

TEST_F(RandomSpawnScriptTest, BuildingAWaveLogsItsMeanQuotaAndTotal) {
  testing::LogCapture log;
  random->WaveDifficultyQuota = 27;
  // 5.4 is the quota of 27 spread over five formations. The expected message ends in a space,
  // which is part of the comparison.
  const Wave wave = random->BuildRandomWave(5.4f);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Message,
            "MeanPerFormation: 5.4, Quota: 27, Total Difficulty: " + std::to_string(wave.TotalDifficulty) + " ");
}

struct OrderCase {
  const char* Name;
  bool Skip;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.Name; }


class RandomSpawnScriptOrderTest : public RandomSpawnScriptTest, public ::testing::WithParamInterface<OrderCase> {};

// Follows one run from "Random mode!" at 5 s through "Wave 1!" at 7 s and the first portal at 9 s
// to the second announcement, whose time depends on the wave drawn.
TEST_P(RandomSpawnScriptOrderTest, RandomModeThenWaveOneThenItsCreepsThenWaveTwo) {
  script->SkipSpawns = GetParam().Skip;
  randomIcon->SetActive(false);  // as the script's start leaves it
  random->Begin();
  Mark();
  Watch(4.9);
  EXPECT_FALSE(randomIcon->ActiveSelf());
  Watch(4.2);  // 9.1 s: the first wave has been drawn and its first portal opened
  EXPECT_TRUE(randomIcon->ActiveSelf());
  // Copied while the first wave is running, since its contents are needed after the next wave may
  // have replaced it. The count already reads 2 here.
  const Wave wave = random->CurrentWave();
  ASSERT_FALSE(wave.Formations.empty());
  EXPECT_EQ(random->WaveCount(), 2);
  const double waveTwoAt = 9.0 + WaveSeconds(wave);
  // Runs to 0.2 s past the expected announcement, enough to see it but too early for the second
  // wave's portals.
  Watch(waveTwoAt - 9.1 + 0.2);

  const Texts lines = Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Texts(lines.begin(), lines.begin() + 3),
            (Texts{"5.0 say Random mode!", "7.0 say Wave 1!", "7.0 event Game_RandomWaveStarted wave=1"}));
  const Texts spawns = Lines("spawn");
  const std::size_t expectedSpawns = GetParam().Skip ? 0 : Portals(wave);
  ASSERT_EQ(spawns.size(), expectedSpawns) << "the first wave's portals, none of the second's yet";
  if (!spawns.empty()) {
    EXPECT_EQ(spawns.front().substr(0, 4), "9.0 ");
    EXPECT_EQ(spawns.front(), lines[3]) << "the first creep comes after the first announcement";
    std::size_t hatted = 0;
    for (ObjectPool* pool : {peas, hotdogs, potatoes})
      for (const GameObject* creep : Taken(*pool)) hatted += WearsHat(*creep) ? 1 : 0;
    EXPECT_EQ(hatted, expectedSpawns) << "every formation wears hats";
  }
  const Texts waveTwo = Lines("say Wave 2!");
  ASSERT_EQ(waveTwo.size(), 1u);
  // The line starts with its time, and stod stops reading at the space after the number.
  const double saidAt = std::stod(waveTwo[0]);
  EXPECT_NEAR(saidAt, waveTwoAt, 0.11) << "skipped spawns keep their 0.1 s steps and rests";
  EXPECT_EQ(Lines("event").back(), waveTwo[0].substr(0, waveTwo[0].find(' ')) + " event Game_RandomWaveStarted wave=2");
}

INSTANTIATE_TEST_SUITE_P(RandomSpawnScript, RandomSpawnScriptOrderTest,
                         ::testing::Values(OrderCase{"Spawning", false}, OrderCase{"WhileSpawnsAreSkipped", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RandomSpawnScriptTest, TheQuotaJumpsToTwentyFiveOnceTheRoundPassesThreeHundredSeconds) {
  script->SkipSpawns = true;  // the clock matters here, not the creeps
  timer->StartTracking();
  // Begin comes at 290 s and the first wave is drawn 9 s later, at 299 s, so it still gets quota
  // 10. The next one falls after 300 s and jumps to 25, then each adds 2. The means are those
  // quotas over five: 2, 5, 5.4 and 5.8.
  world.Play(290);
  testing::LogCapture log;
  random->Begin();
  world.Play(150);  // waves start at 299 s, then after 300 s, and on

  const Texts means = Means(log);
  ASSERT_GE(means.size(), 4u);
  EXPECT_EQ(Texts(means.begin(), means.begin() + 4),
            (Texts{"MeanPerFormation: 2, Quota: 10", "MeanPerFormation: 5, Quota: 25", "MeanPerFormation: 5.4, Quota: 27",
                   "MeanPerFormation: 5.8, Quota: 29"}));
  // The spike must be logged once, not again for every wave after 300 s.
  EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                          [](const LogEntry& e) { return e.Message == "Difficulty spike!"; }),
            1);
}

// The first run goes on long enough to raise the quota, so the second Begin has something to
// reset. An old run left alive would add its own lines to the cleared timeline.
TEST_F(RandomSpawnScriptTest, BeginStartsOverFromWaveOne) {
  script->SkipSpawns = true;
  random->Begin();
  Mark();
  Watch(90, 0.25);
  ASSERT_GT(random->WaveCount(), 2);
  EXPECT_GT(random->WaveDifficultyQuota, 10);
  timeline.clear();
  random->Begin();
  Mark();
  Watch(7.5, 0.25);
  EXPECT_EQ(random->WaveDifficultyQuota, RandomSpawnScript::INITIAL_WAVE_QUOTA);
  EXPECT_EQ(Lines("say"), (Texts{"5.0 say Random mode!", "7.0 say Wave 1!"})) << "one run of waves, not two";
}

}  // namespace
}  // namespace hopscape
