/*
 * Checks how the goat's and the creeps' tuning is read from JSON: given fields replace the
 * built-in values, and bad fields or files leave them in place with a warning. The fixture sends
 * the resource root to a temporary folder, tests write small files there and load them, and the
 * captured log shows what was complained about. The shipped files are read only by the test that
 * sets the root back.
 */
#include "content/Tuning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape::content {
namespace {

class TuningTest : public testing::WorldTest {
 protected:
  TuningTest() : shippedRoot(Resources::Root()) {
    std::filesystem::create_directories(dir.Path() / "Tunables");
    Resources::SetRoot(dir.Path());
  }
  // The root is global, so leaving it on the temporary folder would break the tests that run after
  // this one.
  ~TuningTest() override { Resources::SetRoot(shippedRoot); }

  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before a load follows. Writing the same name again replaces the file.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir.Path() / "Tunables" / (name + ".json")) << text;
  }

  std::filesystem::path shippedRoot;
  testing::TempDir dir;
  testing::LogCapture log;
};

TEST_F(TuningTest, TheShippedFilesReadCleanly) {
  Resources::SetRoot(shippedRoot);
  const GoatTuning goat = LoadGoatTuning();
  // The results are dropped; these loads are made for the warnings they might log, which are
  // checked below.
  for (const char* name : {"Pea", "Hotdog", "Potato"}) LoadCreepTuning(name);
  const CreepTuning creep = LoadCreepTuning("Potato");
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
  EXPECT_GT(goat.Speed, 0);
  EXPECT_TRUE(goat.AutoJump);
  EXPECT_EQ(creep.Health, 30) << "three stomps";
  EXPECT_TRUE(LoadCreepTuning("Hotdog").Flying);
}

// Merging goes field by field inside nested boxes too: 'feet' gives a height and an offsetY, so
// its width keeps the default.
TEST_F(TuningTest, ReadsWhatIsGivenAndKeepsTheRest) {
  Write("Goat", R"({"speed": 9.5, "numberOfJumps": 3, "autoJump": false, "feet": {"height": 0.25, "offsetY": -0.5}})");
  const GoatTuning t = LoadGoatTuning();
  const GoatTuning defaults;
  EXPECT_FLOAT_EQ(t.Speed, 9.5f);
  EXPECT_EQ(t.NumberOfJumps, 3);
  EXPECT_FALSE(t.AutoJump);
  EXPECT_FLOAT_EQ(t.Feet.Size.y, 0.25f);
  EXPECT_FLOAT_EQ(t.Feet.Offset.y, -0.5f);
  EXPECT_FLOAT_EQ(t.Feet.Size.x, defaults.Feet.Size.x);
  EXPECT_FLOAT_EQ(t.Gravity, defaults.Gravity);
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
}

// Each limit written in the file as it is printed in the warning is taken.
TEST_F(TuningTest, EveryBoundaryValueIsTaken) {
  // As a double, 0.1 is slightly smaller than the float 0.1f, so comparing the file's number with
  // a float limit would refuse the very value the warning prints. The same happens with -0.1 as an
  // upper limit.
  Write("Goat", R"({"jumpHeight": 0.1, "gravity": -0.1, "maxFallSpeed": 500, "body": {"width": 0.01, "height": 100}})");
  const GoatTuning goat = LoadGoatTuning();
  EXPECT_FLOAT_EQ(goat.JumpHeight, 0.1f);
  EXPECT_FLOAT_EQ(goat.Gravity, -0.1f);
  EXPECT_FLOAT_EQ(goat.MaxFallSpeed, 500);
  EXPECT_FLOAT_EQ(goat.Body.Size.x, 0.01f);
  EXPECT_FLOAT_EQ(goat.Body.Size.y, 100);
  Write("Pea", R"({"animationRate": 0.5, "gravity": -0.1, "speed": 0})");
  const CreepTuning pea = LoadCreepTuning("Pea");
  EXPECT_FLOAT_EQ(pea.AnimationRate, 0.5f);
  EXPECT_FLOAT_EQ(pea.Gravity, -0.1f);
  EXPECT_EQ(pea.Speed, 0);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty()) << log.AtLeast(LogLevel::Warning).front();
}

TEST_F(TuningTest, BadFieldsAreNamedAndKeepTheirBuiltInValues) {
  struct Case {
    const char* json;
    const char* named;
  };
  // Covers wrong types, a fraction where a whole number is needed, and values out of range. -1e300
  // is a valid double but too large for a float, and 0.0999 lies just under the 0.1 limit. Nested
  // fields are named with their path, as in 'body.width'.
  for (const Case c : {Case{R"({"speed": "fast"})", "'speed'"}, Case{R"({"gravity": 5})", "'gravity'"},
                       Case{R"({"numberOfJumps": 2.5})", "'numberOfJumps'"}, Case{R"({"autoJump": 1})", "'autoJump'"},
                       Case{R"({"body": {"width": -1}})", "'body.width'"}, Case{R"({"feet": 3})", "'feet'"},
                       Case{R"({"gravity": -1e300})", "'gravity'"}, Case{R"({"jumpHeight": 0.0999})", "'jumpHeight'"}}) {
    SCOPED_TRACE(c.json);
    // A fresh capture for each case, so a field named in an earlier case's warning cannot satisfy
    // this one.
    testing::LogCapture caught;
    Write("Goat", c.json);
    const GoatTuning t = LoadGoatTuning();
    const GoatTuning defaults;
    EXPECT_FLOAT_EQ(t.Speed, defaults.Speed);
    EXPECT_FLOAT_EQ(t.Gravity, defaults.Gravity);
    EXPECT_EQ(t.NumberOfJumps, defaults.NumberOfJumps);
    EXPECT_FLOAT_EQ(t.Body.Size.x, defaults.Body.Size.x);
    EXPECT_TRUE(caught.Contains(c.named));
  }
}

// Text that does not parse shares its warning with a missing file, while valid JSON that is not an
// object, such as [1, 2], gets a different one.
TEST_F(TuningTest, AMissingOrBrokenFileFallsBackWithAWarning) {
  EXPECT_FLOAT_EQ(LoadCreepTuning("Nowhere").Speed, CreepTuning{}.Speed);
  Write("Creep", "{ not json");
  EXPECT_EQ(LoadCreepTuning("Creep").Health, CreepTuning{}.Health);
  Write("Creep", "[1, 2]");
  EXPECT_EQ(LoadCreepTuning("Creep").Health, CreepTuning{}.Health);
  EXPECT_TRUE(log.Contains("Tunables/Nowhere.json is missing or malformed"));
  EXPECT_TRUE(log.Contains("Tunables/Creep.json is missing or malformed"));
  EXPECT_TRUE(log.Contains("Tunables/Creep.json is not a JSON object"));
}

}  // namespace
}  // namespace hopscape::content
