/*
 * Checks the spawn script twice over: as data, by summing and describing its eight phases, and as
 * played, by comparing the stage's timeline with the expected lines. A test sets the script's
 * options first, then sends SpawnComplete, which starts the script and from which the times count,
 * and lets Watch play on while spawns and spoken texts are recorded. Lines returns those records
 * as text, optionally only one kind. After the last phase comes the random mode, so the tests also
 * cover skipping, restarting, stopping and the meme mode that replaces it.
 */
#include "spawning/SpawnScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "spawning/SpawnPhases.h"
#include "support/LogCapture.h"
#include "support/SpawnStage.h"

namespace hopscape {
namespace {

using Texts = std::vector<std::string>;

class SpawnScriptTest : public testing::SpawnStageTest {};

TEST_F(SpawnScriptTest, ThePhasesHoldTheirCreepsAndLengths) {
  const struct {
    int Creeps, Hats;
    float Seconds;
  } expected[SpawnPhases::COUNT] = {{8, 0, 25}, {8, 2, 28}, {1, 0, 8}, {6, 0, 19},
                                    {6, 2, 17}, {1, 0, 8},  {10, 1, 21}, {2, 1, 7}};
  int creeps = 0;
  float seconds = 0;
  for (int k = 0; k < SpawnPhases::COUNT; ++k) {
    int phaseCreeps = 0, hats = 0;
    float length = 0;
    for (const ScriptStep& step : SpawnPhases::ALL[static_cast<std::size_t>(k)]) {
      phaseCreeps += step.IsSpawn() ? 1 : 0;
      hats += step.Action == ScriptStep::Kind::SpawnWithHat ? 1 : 0;
      // Added for each step, spawn or wait, so the expected lengths hold only if the spawns
      // themselves take no time.
      length += step.Seconds;
    }
    EXPECT_EQ(phaseCreeps, expected[k].Creeps) << "Part" << k + 1;
    EXPECT_EQ(hats, expected[k].Hats) << "Part" << k + 1;
    EXPECT_FLOAT_EQ(length, expected[k].Seconds) << "Part" << k + 1;
    creeps += phaseCreeps;
    seconds += length;
  }
  // The sums of the eight rows above. The 133 s return below: with the 5 s before "Random mode!" a
  // full run reaches it at 138 s.
  EXPECT_EQ(creeps, 42);
  EXPECT_FLOAT_EQ(seconds, 133);
}

// Each phase as its table writes it: "wait N" or the spawns of one instant joined by " + ",
// "(hat)" after a location whose creep gets a hat; steps separated by "; ".
struct PhaseCase {
  const char* Name;
  int Phase;  // 1 to 8
  const char* Steps;
};
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.Name; }

// Text without the separator comes back as a single part, and neighbouring separators give empty
// parts. The separator must not be empty, or the search would not move on.
std::vector<std::string> Split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(by, from);
    // For the last part the end is npos, and substr cuts the oversized length to what is left.
    parts.push_back(text.substr(from, at - from));
    if (at == std::string::npos) return parts;
    from = at + by.size();
  }
}

/// The code's phase in the table's words.
std::string Describe(std::span<const ScriptStep> phase) {
  std::string text;
  bool afterSpawn = false;
  for (const ScriptStep& step : phase) {
    // Only a spawn directly after another spawn shares its instant. Wait, spawn, spawn, wait thus
    // reads "wait 6; A + B; wait 8".
    if (!text.empty()) text += step.IsSpawn() && afterSpawn ? " + " : "; ";
    if (step.IsSpawn()) {
      text += SpawnLocationName(step.Location);
      if (step.Action == ScriptStep::Kind::SpawnWithHat) text += " (hat)";
    } else {
      char wait[32];
      // %g drops trailing zeros, so 3 s is written "wait 3" as in the table.
      std::snprintf(wait, sizeof wait, "wait %g", step.Seconds);
      text += wait;
    }
    afterSpawn = step.IsSpawn();
  }
  return text;
}

class SpawnScriptPhaseTest : public SpawnScriptTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(SpawnScriptPhaseTest, OpensItsPortalsWhereAndWhenItsTableSays) {
  const PhaseCase& c = GetParam();
  EXPECT_EQ(Describe(SpawnPhases::ALL[static_cast<std::size_t>(c.Phase - 1)]), c.Steps);

  // What playing the phase must show, from the table: "25.0 spawn E1LowCenter".
  Texts expected;
  // Running time of the phase. Part1's waits of 3, 4, 4, 6 and 8 s put its spawns at 3, 7, 11, 17
  // and 25 s.
  double at = 0;
  for (const std::string& step : Split(c.Steps, "; ")) {
    if (step.starts_with("wait ")) {
      at += std::stod(step.substr(5));
      continue;
    }
    for (std::string spawn : Split(step, " + ")) {
      const bool hat = spawn.ends_with(" (hat)");
      // Cuts off the six characters of " (hat)", leaving the bare location name.
      if (hat) spawn.resize(spawn.size() - 6);
      char time[32];
      std::snprintf(time, sizeof time, "%.1f ", at);
      expected.push_back(time + ("spawn " + spawn) + (hat ? " with hat" : ""));
    }
  }
  // StartAt is the number of phases to skip, so Part1 needs 0.
  script->StartAt = c.Phase - 1;
  SpawnComplete();
  Watch(at + 0.5);  // the next phase waits at least 3 s before its first portal
  Texts seen = Lines("spawn");
  // Portals of one instant are recorded in location order, not in the order they opened.
  std::sort(expected.begin(), expected.end());
  // Sorted as text, which puts "11.0" before "3.0". That does no harm, as both lists are sorted
  // alike and the times remain part of each line.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    SpawnScript, SpawnScriptPhaseTest,
    ::testing::Values(
        PhaseCase{"Part1", 1,
                  "wait 3; E1FarLeft; wait 4; E1FarRight; wait 4; E2MidCenter; wait 6; E1FarLeft + E1FarRight; wait 8; "
                  "E1FarLeft + E1LowCenter + E1FarRight"},
        PhaseCase{"Part2", 2,
                  "wait 8; E1FarLeft; wait 2; E1FarRight; wait 2; E2MidCenter; wait 6; E1FarLeft (hat) + E1FarRight (hat); "
                  "wait 10; E1FarLeft + E1LowCenter + E1FarRight"},
        PhaseCase{"Part3", 3, "wait 8; E3LowCenter"},
        PhaseCase{"Part4", 4,
                  "wait 8; E1TopLeft; wait 4; E1TopRight; wait 4; E1TopLeft + E1TopRight; wait 3; E1FarLeft + E1FarRight"},
        PhaseCase{"Part5", 5,
                  "wait 8; E1TopLeft; wait 2; E1TopRight; wait 2; E1TopLeft + E1TopRight; wait 5; "
                  "E1FarLeft (hat) + E1FarRight (hat)"},
        PhaseCase{"Part6", 6, "wait 8; E3LowCenter"},
        PhaseCase{"Part7", 7,
                  "wait 6; E2MidCenter (hat); wait 6; E2MidCenter + E1FarLeft + E1FarRight; wait 4; E2MidLeft + E2MidRight; "
                  "wait 2; E2MidCenter + E1TopLeft + E1TopRight; wait 3; E2MidCenter"},
        PhaseCase{"Part8", 8, "wait 4; E3LowCenter; wait 3; E3LowCenter (hat)"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct StartAtCase {
  const char* Name;
  int StartAt;
  double Watch;   // seconds after SpawnComplete
  // Starts with the time, so the schedule is compared along with the order.
  Texts Expected; // spawns and the random mode's first word
};
void PrintTo(const StartAtCase& c, std::ostream* os) { *os << c.Name; }


class SpawnScriptStartAtTest : public SpawnScriptTest, public ::testing::WithParamInterface<StartAtCase> {};

TEST_P(SpawnScriptStartAtTest, SkippedPhasesTakeNoTimeAndTheRestKeepTheirSchedule) {
  const StartAtCase& c = GetParam();
  script->StartAt = c.StartAt;
  SpawnComplete();
  Watch(c.Watch);
  Texts seen = Lines();
  // Drops other lines, such as wave announcements, which the cases don't list.
  std::erase_if(seen, [](const std::string& line) {
    return line.find(" spawn ") == std::string::npos && line.find("Random mode!") == std::string::npos;
  });
  EXPECT_EQ(seen, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    SpawnScript, SpawnScriptStartAtTest,
    ::testing::Values(
        StartAtCase{"FromPart4",
                    3,
                    28,
                    {"8.0 spawn E1TopLeft", "12.0 spawn E1TopRight", "16.0 spawn E1TopLeft", "16.0 spawn E1TopRight",
                     "19.0 spawn E1FarLeft", "19.0 spawn E1FarRight", "27.0 spawn E1TopLeft"}},
        StartAtCase{"FromPart8", 7, 13, {"4.0 spawn E3LowCenter", "7.0 spawn E3LowCenter with hat", "12.0 say Random mode!"}},
        StartAtCase{"StraightToRandomMode", 8, 6, {"5.0 say Random mode!"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpawnScriptTest, HatsGoOnTheCreepsMarkedForThem) {
  script->StartAt = 7;  // Part8: a potato, then a hatted potato
  SpawnComplete();
  // Part8 opens its portals at 4 s and 7 s, so by 8 s the second creep has been taken from the
  // pool as well.
  world.Play(8, FRAME);
  const std::vector<GameObject*> potatoesOut = Taken(*potatoes);
  ASSERT_EQ(potatoesOut.size(), 2u);
  EXPECT_FALSE(WearsHat(*potatoesOut[0]));
  EXPECT_TRUE(WearsHat(*potatoesOut[1]));
}

struct SkipCase {
  // Spawns is 0 when spawns are skipped, yet RandomMode stays the same, which is the point of the
  // comparison.
  const char* Name;
  bool Skip;
  int StartAt;
  std::size_t Spawns;
  double RandomMode;       // when "Random mode!" is said, seconds after SpawnComplete
  double Step;             // frame length: 0.07 s does not divide the waits, so lateness would add up
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.Name; }


class SpawnScriptSkipTest : public SpawnScriptTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SpawnScriptSkipTest, SkippedSpawnsLeaveTheScheduleAsItWas) {
  const SkipCase& c = GetParam();
  script->StartAt = c.StartAt;
  script->SkipSpawns = c.Skip;
  SpawnComplete();
  Watch(c.RandomMode + 1, c.Step);
  EXPECT_EQ(Lines("spawn").size(), c.Spawns);
  std::vector<double> said;
  for (const testing::TimelineEntry& e : timeline)
    if (e.What == "say Random mode!") said.push_back(e.Time);
  ASSERT_EQ(said.size(), 1u);
  // With 0.07 s frames the text may come between 138 and 138.14 s. If each of the 27 waits began
  // late by up to a frame, the error could grow to nearly 1.9 s.
  EXPECT_GE(said[0], c.RandomMode - 1e-6);
  // The wait ends on the first frame past its deadline and the text shows by the next one.
  EXPECT_LT(said[0], c.RandomMode + 2 * c.Step + 1e-6) << "late by frames, not by a frame per wait";
  // Counts creeps taken from the pools too, so a skipped spawn must not fetch one unseen.
  EXPECT_TRUE(Taken(*peas).size() + Taken(*hotdogs).size() + Taken(*potatoes).size() == c.Spawns);
}

// Parts 7 and 8 bring 10 + 2 = 12 creeps and last 21 + 7 s, and 5 s later the random mode speaks:
// 33 s.
INSTANTIATE_TEST_SUITE_P(SpawnScript, SpawnScriptSkipTest,
                         ::testing::Values(SkipCase{"Parts7And8", false, 6, 12, 33, 1.0 / 60},
                                           SkipCase{"Parts7And8Skipped", true, 6, 0, 33, 1.0 / 60},
                                           SkipCase{"AllPartsSkippedAtAnUnevenFrameRate", true, 0, 0, 138, 0.07}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpawnScriptTest, ANewSpawnCompleteStartsAgainAndStopScriptStopsEverything) {
  script->StartAt = 7;
  SpawnComplete();
  Watch(2);
  // The restart comes 2 s in, before the first run's portal at 4 s. Times still count from the
  // first event, so the second run's 4, 7 and 12 s show as 6, 9 and 14 s.
  Svc::Get<Events>().Dispatch(GameFlowEvent{{}, GameFlowState::SpawnStart, GameFlowState::SpawnComplete});
  Watch(13);
  EXPECT_EQ(Lines(), (Texts{"6.0 spawn E3LowCenter", "9.0 spawn E3LowCenter with hat", "14.0 say Random mode!"}));

  script->StopScript();
  // Cleared so that only what happens after the stop is left. The next 20 s would include the
  // first wave's announcement.
  timeline.clear();
  Watch(20, 0.25);
  EXPECT_TRUE(Lines().empty()) << "no wave after StopScript";
}

TEST_F(SpawnScriptTest, ASecondSpawnCompleteStopsTheRandomWaves) {
  script->StartAt = 8;
  SpawnComplete();
  Watch(6);  // "Random mode!" at 5; "Wave 1!" would come at 7
  Svc::Get<Events>().Dispatch(GameFlowEvent{{}, GameFlowState::SpawnStart, GameFlowState::SpawnComplete});
  // Ends at 12 s, after the second "Random mode!" at 11 s but before the restarted run could
  // announce a wave at 13 s.
  Watch(6);
  EXPECT_EQ(Lines("say"), (Texts{"5.0 say Random mode!", "11.0 say Random mode!"}));
}

TEST_F(SpawnScriptTest, OtherFlowStatesAndADisabledScriptStartNothing) {
  Svc::Get<Events>().Dispatch(GameFlowEvent{{}, GameFlowState::SpawnComplete, GameFlowState::Playing});
  // Longer than the 3 s before the first portal, so a script started by mistake would show up.
  Watch(4);
  EXPECT_TRUE(Lines().empty());

  script->SetEnabled(false);
  SpawnComplete();
  // Called directly as well, because a disabled script must ignore both the event and the call.
  script->StartScript();
  Watch(4);
  EXPECT_TRUE(Lines().empty());
}

struct MemeCase {
  const char* Name;
  bool Skip;
};
void PrintTo(const MemeCase& c, std::ostream* os) { *os << c.Name; }


class SpawnScriptMemeTest : public SpawnScriptTest, public ::testing::WithParamInterface<MemeCase> {};

TEST_P(SpawnScriptMemeTest, MemeModeBringsThreeCreepsAndNoRandomWaves) {
  script->MemeMode = true;
  script->SkipSpawns = GetParam().Skip;  // a meme's own creeps come anyway
  SpawnComplete();
  Watch(4);
  // Both hotdogs are out and face left (random facing is off); none has reached a wall yet.
  ASSERT_EQ(Taken(*hotdogs).size(), 2u);
  for (const GameObject* hotdog : Taken(*hotdogs))
    EXPECT_EQ(hotdog->GetComponent<Character>()->Facing(), FacingDirection::Left);
  // Now 5.5 s in: the pea's portal opened at 4.9 s and has had time to bring out its creep.
  Watch(1.5);
  ASSERT_EQ(Taken(*peas).size(), 1u);
  EXPECT_EQ(Taken(*peas)[0]->GetComponent<Character>()->Facing(), FacingDirection::Right);
  // Long enough for random mode to speak if it followed. The exact list below then proves that
  // neither a text nor a fourth creep came.
  Watch(10, 0.25);
  EXPECT_EQ(Lines(), (Texts{"0.0 spawn E2MidCenter", "1.0 spawn E2MidLeft", "4.9 spawn E1TopRight"}));
}

INSTANTIATE_TEST_SUITE_P(SpawnScript, SpawnScriptMemeTest,
                         ::testing::Values(MemeCase{"Playing", false}, MemeCase{"WhileSpawnsAreSkipped", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpawnScriptTest, StartingHidesTheRandomIconAndAMissingLocationIsNamed) {
  randomIcon->SetActive(true);
  script->E3LowCenter = nullptr;
  // Part8 spawns only at E3LowCenter, so with that location unset no portal may open.
  script->StartAt = 7;
  testing::LogCapture log;
  SpawnComplete();
  // Checked before any frame is played, so the icon must be hidden by the start itself.
  EXPECT_FALSE(randomIcon->ActiveSelf());
  // Runs past both of Part8's spawns, at 4 s and 7 s. The missing location must be logged, not
  // bring the script down.
  Watch(8);
  EXPECT_TRUE(log.Contains("SpawnScript: no spawn location is set for E3LowCenter"));
  EXPECT_TRUE(Lines("spawn").empty());
}

}  // namespace
}  // namespace hopscape
