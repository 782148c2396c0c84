/*
 * Runs the resource loaders against a temporary asset root filled by each test. Texts, JSON and
 * sprites are looked up by a path without extension, singly or as a whole folder, while templates
 * come from a registry of builders. The tests separate three kinds of failure: a missing resource
 * is silent, a malformed one is left out with a warning, and a path or symlink that leaves the
 * root is refused with a warning. The root is static state, so the fixture saves it and puts it
 * back.
 */
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteAssets.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

namespace fs = std::filesystem;

// The root is a folder inside the temporary one, so that there is something outside it to reach.
class ResourcesTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    _previousRoot = Resources::Root();
    fs::create_directories(Root());
    Resources::SetRoot(Root());
    // These land beside the root: assets/../Secret.txt is Secret.txt in the temporary folder. All
    // three are well-formed, so a loader that followed a path to them would succeed, and a refusal
    // cannot be mistaken for a missing or broken file.
    Write("../Secret.txt", "outside");
    Write("../Secret.svg", R"(<svg width="1" height="1"/>)");
    Write("../Sheet/Frame.svg", R"(<svg width="1" height="1"/>)");
  }
  // Runs before the fixture's members are destroyed, so the static root stops naming the temporary
  // folder while `dir` still exists.
  void TearDown() override { Resources::SetRoot(_previousRoot); }

  fs::path Root() const { return dir.Path() / "assets"; }
  // Creates the parent folders as needed. The temporary stream is closed when the statement ends,
  // so the content is complete on disk before a loader reads it.
  void Write(const std::string& relative, const std::string& content) const {
    const fs::path file = Root() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  static std::vector<std::string> Names(const std::vector<Sprite>& sprites) {
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s.Name);
    return names;
  }

  testing::TempDir dir;

 private:
  fs::path _previousRoot;
};

TEST_F(ResourcesTest, TextIsAPlainFileElseAJsonFile) {
  Write("Data/Plain.txt", "plain");
  Write("Data/Stage.json", "{}");
  Write("Data/Both.txt", "from txt");
  Write("Data/Both.json", "\"from json\"");
  struct Case {
    const char* Path;
    const char* Content;
  };
  // Data/Both exists with both extensions, and the single lookup must settle on the txt file.
  for (const Case& c : {Case{"Data/Plain", "plain"}, Case{"Data/Stage", "{}"}, Case{"Data/Both", "from txt"}}) {
    const auto text = Resources::LoadText(c.Path);
    ASSERT_TRUE(text) << c.Path;
    EXPECT_EQ(text->Content, c.Content) << c.Path;
    EXPECT_EQ(text->Name, fs::path(c.Path).filename().string());
  }
  std::vector<std::string> all;
  // A folder load does not choose between extensions: both files named Both appear, the json one
  // first, although a single lookup prefers the txt one.
  for (const auto& t : Resources::LoadAllTexts("Data")) all.push_back(t.Name + "=" + t.Content);
  EXPECT_EQ(all, (std::vector<std::string>{"Both=\"from json\"", "Both=from txt", "Plain=plain", "Stage={}"}));
}

TEST_F(ResourcesTest, JsonIsParsedFromJsonFilesOnly) {
  Write("Data/Stage.json", R"({"speed": 4, "portals": [1, 2]})");
  Write("Data/Notes.txt", R"({"speed": 5})");
  const auto stage = Resources::LoadJson("Data/Stage");
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->Name, "Stage");
  EXPECT_EQ(stage->Value.at("speed"), 4);
  EXPECT_EQ(stage->Value.at("portals").size(), 2u);
  // The text in Notes.txt is valid JSON, so the extension alone makes this lookup fail.
  EXPECT_FALSE(Resources::LoadJson("Data/Notes"));
}

TEST_F(ResourcesTest, MalformedJsonIsNoneWithAWarningNamingTheFile) {
  testing::LogCapture log;
  Write("Data/Broken.json", R"({"speed": )");
  Write("Data/Good.json", "[1]");
  EXPECT_FALSE(Resources::LoadJson("Data/Broken"));
  // Taken before the folder load below meets the broken file again, so the count covers the single
  // load only.
  const auto warnings = log.AtLeast(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Data/Broken.json"), std::string::npos) << warnings[0];
  const auto all = Resources::LoadAllJson("Data");
  ASSERT_EQ(all.size(), 1u) << "the malformed file is left out";
  EXPECT_EQ(all[0].Name, "Good");
}

TEST_F(ResourcesTest, SpritesTakeTheirSizeFromTheSvgRootElement) {
  Write("Sprites/Goat/Run.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"></svg>)");
  // Without width and height the size comes from the last two numbers of the viewBox, 48 and 40.
  // The XML declaration in front must not hide the root element.
  Write("Sprites/Goat/Jump.svg", R"(<?xml version="1.0"?><svg viewBox="0 0 48 40"/>)");
  const auto run = SpriteAssets::Load("Sprites/Goat/Run");
  ASSERT_TRUE(run);
  EXPECT_EQ(run->Name, "Run");
  EXPECT_EQ(run->File, Root() / "Sprites/Goat/Run.svg");
  EXPECT_EQ(run->Width, 64);
  EXPECT_EQ(run->Height, 32);
  const auto jump = SpriteAssets::Load("Sprites/Goat/Jump");
  ASSERT_TRUE(jump);
  EXPECT_EQ(jump->Width, 48);
  EXPECT_EQ(jump->Height, 40);
}

TEST_F(ResourcesTest, ASheetIsEveryReadableSvgOfAFolderSortedByName) {
  testing::LogCapture log;
  // Walk_1 is written before Walk_0, so the expected order cannot come from the order of creation.
  Write("Sprites/Pea/Walk_1.svg", R"(<svg width="8" height="8"/>)");
  Write("Sprites/Pea/Walk_0.svg", R"(<svg width="8" height="8"/>)");
  Write("Sprites/Pea/Idle.svg", R"(<svg width="8" height="8"/>)");
  // The extension fits but the root element is not svg, so the file is left out of the sheet and
  // named in the log.
  Write("Sprites/Pea/Broken.svg", "<html></html>");
  Write("Sprites/Pea/Notes.txt", "not a sprite");
  // Files in subfolders do not belong to the sheet, so Cap is missing from the expected names.
  Write("Sprites/Pea/Hats/Cap.svg", R"(<svg width="8" height="8"/>)");
  EXPECT_EQ(Names(SpriteAssets::LoadAll("Sprites/Pea")), (std::vector<std::string>{"Idle", "Walk_0", "Walk_1"}));
  EXPECT_TRUE(log.Contains("Broken.svg"));
  EXPECT_FALSE(SpriteAssets::Load("Sprites/Pea/Broken"));
}

// Covers unknown names, the empty path, a file of the wrong extension, and files and folders asked
// for as each other. Each gives null, none or an empty list, and the log capture must stay empty.
TEST_F(ResourcesTest, MissingResourcesAreNoneWithoutComplaint) {
  testing::LogCapture log;
  Write("Data/Here.txt", "here");
  EXPECT_FALSE(Resources::LoadText("Data/Nope"));
  EXPECT_FALSE(Resources::LoadText(""));
  EXPECT_FALSE(Resources::LoadText("Data")) << "a folder is not a file";
  EXPECT_FALSE(Resources::LoadJson("Data/Here"));
  EXPECT_FALSE(SpriteAssets::Load("Nope/Nope"));
  EXPECT_EQ(Resources::LoadTemplate("Tests/Resources/Nope"), nullptr);
  EXPECT_TRUE(Resources::LoadAllTexts("Nope").empty());
  EXPECT_TRUE(SpriteAssets::LoadAll("Data/Here").empty()) << "a file is not a folder";
  EXPECT_TRUE(Resources::LoadAllJson("Nope").empty());
  EXPECT_TRUE(Resources::LoadAllTemplates("Tests/Resources/Nope").empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefusedWithAWarning) {
  // An absolute path. Appending one to the root with the path operator / would discard the root
  // altogether.
  const std::string outside = (dir.Path() / "Secret").string();
  for (const std::string& path : {std::string("../Secret"), std::string("Data/../../Secret"), outside,
                                  std::string("..\\Secret"), std::string("Data/..")}) {
    testing::LogCapture log;
    EXPECT_FALSE(Resources::LoadText(path)) << path;
    EXPECT_FALSE(SpriteAssets::Load(path)) << path;
    EXPECT_EQ(Resources::LoadTemplate(path), nullptr) << path;
    // Read lexically, ../Secret/../Sheet is the Sheet folder beside the root, which holds a
    // readable Frame.svg.
    EXPECT_TRUE(SpriteAssets::LoadAll(path + "/../Sheet").empty()) << path;
    // One warning for each of the four loads above. Data/.. is refused as well, though by itself
    // it leads only back to the root.
    EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 4u) << path;
  }
}

TEST_F(ResourcesTest, SymlinksMayNotLeadOutOfTheRoot) {
  Write("Data/Real.txt", "inside");
  // A link is judged by where it leads: this one stays inside the root and must keep working.
  fs::create_symlink(Root() / "Data/Real.txt", Root() / "Data/Alias.txt");
  fs::create_symlink(dir.Path() / "Secret.txt", Root() / "Data/Leak.txt");
  fs::create_directories(Root() / "Sprites");
  fs::create_symlink(dir.Path() / "Sheet", Root() / "Sprites/Borrowed");
  fs::create_symlink(dir.Path() / "Secret.svg", Root() / "Sprites/Leak.svg");
  Write("Sprites/Own.svg", R"(<svg width="1" height="1"/>)");

  ASSERT_TRUE(Resources::LoadText("Data/Alias"));
  EXPECT_EQ(Resources::LoadText("Data/Alias")->Content, "inside");
  testing::LogCapture log;
  EXPECT_FALSE(Resources::LoadText("Data/Leak"));
  EXPECT_TRUE(SpriteAssets::LoadAll("Sprites/Borrowed").empty());
  EXPECT_EQ(Names(SpriteAssets::LoadAll("Sprites")), (std::vector<std::string>{"Own"}));
  // Three in all: the leaking text, the borrowed folder, and the leaking svg met while listing
  // Sprites.
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 3u);
}

TEST_F(ResourcesTest, TemplatesAreTheBuildersRegisteredUnderTheirPath) {
  const Template& prompt = Templates::Register("Tests/Resources/Dialogs/Prompt", [](GameObject&) {});
  const Template& rate = Templates::Register("Tests/Resources/Dialogs/Rate", [](GameObject&) {});
  // Compared by address: the loader hands out the registered template itself, not a copy.
  EXPECT_EQ(Resources::LoadTemplate("Tests/Resources/Dialogs/Prompt"), &prompt);
  EXPECT_EQ(Resources::LoadAllTemplates("Tests/Resources/Dialogs"), (std::vector<const Template*>{&prompt, &rate}));
}

}  // namespace
}  // namespace hopscape
