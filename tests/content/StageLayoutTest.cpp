/*
 * Checks that the shipped stage has no fault and that a damaged one is reported with its file and
 * its problem. The fixture parses the shipped Main.json, then points the resource root at a
 * temporary folder, where each case writes its own damaged copy for StageFault to read. The root
 * is shared by the whole process, so the fixture puts it back when it goes.
 */
#include "content/StageLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape::content {
namespace {

class StageFileTest : public testing::WorldTest {
 protected:
  // The order matters: the shipped root is remembered and its stage read before SetRoot moves
  // resource lookups to the temporary folder.
  StageFileTest() : shipped(Resources::Root()) {
    std::filesystem::create_directories(dir.Path() / "Stages");
    std::ifstream in(shipped / "Stages" / "Main.json");
    std::ostringstream text;
    text << in.rdbuf();
    main = nlohmann::json::parse(text.str());
    Resources::SetRoot(dir.Path());
  }
  ~StageFileTest() override { Resources::SetRoot(shipped); }
  std::filesystem::path File() const { return dir.Path() / "Stages" / "Main.json"; }
  void Write(const std::string& text) const { std::ofstream(File()) << text; }

  std::filesystem::path shipped;
  testing::TempDir dir;
  nlohmann::json main;  // the shipped stage, to break one part of
};

TEST_F(StageFileTest, TheShippedStageIsPlayable) {
  Resources::SetRoot(shipped);
  EXPECT_EQ(StageFault("Main"), "");
}

TEST_F(StageFileTest, ABrokenStageNamesItsFileAndTheProblem) {
  using Json = nlohmann::json;
  struct Case {
    const char* Name;
    // Takes the stage by value, so each case damages its own copy and 'main' stays whole for the
    // next one.
    std::string (*Text)(Json stage);  ///< the file's text; empty: no file
    const char* Problem;
  };
  // The comma operator makes the change first and then returns the dumped text.
  const Case cases[] = {
      {"missing", [](Json) { return std::string(); }, "missing"},
      {"cut short", [](Json j) { return j.dump(2).substr(0, j.dump(2).size() / 2); }, "not valid JSON"},
      {"no blocks", [](Json j) { return j.erase("blocks"), j.dump(); }, "'blocks'"},
      {"bad bounds", [](Json j) { return j["bounds"]["minX"] = 1e6, j.dump(); }, "'bounds'"},
      {"no spawn points", [](Json j) { return j.erase("spawnPoints"), j.dump(); }, "no spawn point E1FarLeft"},
      {"a spawn point short", [](Json j) { return j["spawnPoints"].erase("E3TopRight"), j.dump(); },
       "no spawn point E3TopRight"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Removes the previous case's file, since a case with empty text writes none and would
    // otherwise find the old one.
    std::filesystem::remove(File());
    if (const std::string text = c.Text(main); !text.empty()) Write(text);
    const std::string fault = StageFault("Main");
    EXPECT_NE(fault.find(File().string()), std::string::npos) << fault;
    EXPECT_NE(fault.find(c.Problem), std::string::npos) << fault;
  }
}

}  // namespace
}  // namespace hopscape::content
