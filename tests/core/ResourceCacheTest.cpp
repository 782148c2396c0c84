/*
 * Exercises the cache against real files in a temporary directory and templates registered in
 * code. The usual pattern is to write a file, fetch it, change it on disk and fetch again: the old
 * answer proves that the cache replied, the new one that an unload made it look again. The cached
 * tables outlive both the tests and the service itself, so the fixture has to empty them around
 * every test.
 */
#include "core/ResourceCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/render/Sprite.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class ResourceCacheTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    _previousRoot = Resources::Root();
    Resources::SetRoot(dir.Path());
    // This comes after the root is switched: entries kept from an earlier test, remembered misses
    // included, would otherwise answer for the same relative paths in this directory.
    ForgetEverything();
  }
  void TearDown() override {
    // Assets from the temporary directory must not stay cached for whichever test runs next in
    // this process.
    ForgetEverything();
    Resources::SetRoot(_previousRoot);
  }
  static void ForgetEverything() {
    auto& cache = Svc::Get<ResourceCache>();
    // Unloading works per asset type, so a test that caches a further type needs a line for it
    // here.
    cache.UnloadAllResources<Template>();
    cache.UnloadAllResources<Sprite>();
    cache.UnloadAllResources<TextAsset>();
    cache.UnloadAllResources<JsonAsset>();
  }
  void Write(const std::string& relative, const std::string& content) const {
    const auto file = dir.Path() / relative;
    // A stream does not create missing folders, so writing "Sprites/Goat/Run.svg" would silently
    // produce nothing without this.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  static std::string Svg(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"/>";
  }
  static ResourceCache& Cache() { return Svc::Get<ResourceCache>(); }

  testing::TempDir dir;

 private:
  std::filesystem::path _previousRoot;
};

TEST_F(ResourceCacheTest, AnAssetIsLoadedOnceAndKept) {
  Write("Data/Note.txt", "one");
  const auto first = Cache().GetResource<TextAsset>("Data/Note");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Content, "one");
  Write("Data/Note.txt", "two");
  // Comparing the handle rather than the text shows that the very same asset came back, although
  // the file now says "two".
  EXPECT_EQ(Cache().GetResource<TextAsset>("Data/Note"), first);
}

TEST_F(ResourceCacheTest, EveryAssetTypeLoadsThroughTheEngineLoader) {
  Write("Data/Stage.json", R"({"speed": 4})");
  Write("Sprites/Goat/Run.svg", Svg(64, 32));
  Write("Sprites/Goat/Jump.svg", Svg(48, 48));
  const Template& pea = Templates::Register("Tests/ResourceCache/Loader/Pea", [](GameObject&) {});

  const auto stage = Cache().GetResource<JsonAsset>("Data/Stage");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->Value.at("speed"), 4);
  const auto run = Cache().GetResource<Sprite>("Sprites/Goat/Run");
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->Width, 64);
  const auto sheet = Cache().GetResources<Sprite>("Sprites/Goat");
  ASSERT_EQ(sheet.size(), 2u);
  // Run.svg was written first, yet Jump leads: the sheet comes back in name order, not in the
  // order of writing.
  EXPECT_EQ(sheet[0]->Name, "Jump");
  EXPECT_EQ(sheet[1]->Name, "Run");
  EXPECT_EQ(Cache().GetResource<Template>("Tests/ResourceCache/Loader/Pea"), &pea);
  EXPECT_EQ(Cache().GetResources<Template>("Tests/ResourceCache/Loader"), (std::vector<const Template*>{&pea}));
}

TEST_F(ResourceCacheTest, APathWithNothingIsRememberedAsNone) {
  // Templates are registered for the whole process: a fresh path for every run of this test.
  static int run = 0;
  const std::string late = "Tests/ResourceCache/Late" + std::to_string(run++);
  EXPECT_EQ(Cache().GetResource<TextAsset>("Data/Late"), nullptr);
  EXPECT_TRUE(Cache().GetResources<Sprite>("Sprites/Late").empty());
  EXPECT_EQ(Cache().GetResource<Template>(late), nullptr);
  // All three paths now have something behind them, so the misses expected below can only come
  // from the cache.
  Write("Data/Late.txt", "here now");
  Write("Sprites/Late/Idle.svg", Svg(8, 8));
  Templates::Register(late, [](GameObject&) {});

  EXPECT_EQ(Cache().GetResource<TextAsset>("Data/Late"), nullptr) << "not looked up again";
  EXPECT_TRUE(Cache().GetResources<Sprite>("Sprites/Late").empty());
  EXPECT_EQ(Cache().GetResource<Template>(late), nullptr);

  // Forgetting a path also drops its remembered miss, which is what lets the next lookup succeed.
  Cache().UnloadResources<TextAsset>("Data/Late");
  Cache().UnloadResources<Sprite>("Sprites/Late");
  Cache().UnloadResources<Template>(late);
  EXPECT_NE(Cache().GetResource<TextAsset>("Data/Late"), nullptr);
  EXPECT_EQ(Cache().GetResources<Sprite>("Sprites/Late").size(), 1u);
  EXPECT_NE(Cache().GetResource<Template>(late), nullptr);
}

TEST_F(ResourceCacheTest, UnloadResourcesForgetsThePathInBothTablesOfThatTypeOnly) {
  // "Sprites/Goat" is both a sprite file and a sheet folder, and a text file too.
  Write("Sprites/Goat.svg", Svg(10, 10));
  Write("Sprites/Goat/Run.svg", Svg(10, 10));
  Write("Sprites/Goat.txt", "old");
  const auto one = Cache().GetResource<Sprite>("Sprites/Goat");
  ASSERT_NE(one, nullptr);
  // The folder holds only Run.svg here; Goat.svg lies beside it and is not part of the sheet.
  EXPECT_EQ(Cache().GetResources<Sprite>("Sprites/Goat").size(), 1u);
  ASSERT_NE(Cache().GetResource<TextAsset>("Sprites/Goat"), nullptr);
  Write("Sprites/Goat.svg", Svg(20, 20));
  Write("Sprites/Goat/Jump.svg", Svg(10, 10));
  Write("Sprites/Goat.txt", "new");

  Cache().UnloadResources<Sprite>("Sprites/Goat");
  EXPECT_EQ(Cache().GetResource<Sprite>("Sprites/Goat")->Width, 20);
  EXPECT_EQ(Cache().GetResources<Sprite>("Sprites/Goat").size(), 2u);
  // The text entry shares the path but not the type, so the sprite unload leaves its old content
  // cached.
  EXPECT_EQ(Cache().GetResource<TextAsset>("Sprites/Goat")->Content, "old");
  EXPECT_EQ(one->Width, 10) << "a handle taken before the unload still holds its asset";
}

TEST_F(ResourceCacheTest, UnloadAllResourcesEmptiesTheTablesOfOneType) {
  Write("Data/Note.txt", "old");
  Write("Sprites/Idle.svg", Svg(10, 10));
  // These three calls only fill the tables: a single text, a text folder and a single sprite.
  Cache().GetResource<TextAsset>("Data/Note");
  Cache().GetResources<TextAsset>("Data");
  Cache().GetResource<Sprite>("Sprites/Idle");
  Write("Data/Note.txt", "new");
  Write("Data/More.txt", "more");
  Write("Sprites/Idle.svg", Svg(20, 20));

  Cache().UnloadAllResources<TextAsset>();
  EXPECT_EQ(Cache().GetResource<TextAsset>("Data/Note")->Content, "new");
  // Note and More make two; a folder entry left from before would still answer with one.
  EXPECT_EQ(Cache().GetResources<TextAsset>("Data").size(), 2u);
  EXPECT_EQ(Cache().GetResource<Sprite>("Sprites/Idle")->Width, 10);
}

TEST_F(ResourceCacheTest, TheTablesOutliveAServiceShutdown) {
  Write("Data/Note.txt", "old");
  const auto before = Cache().GetResource<TextAsset>("Data/Note");
  EXPECT_EQ(Cache().GetResource<TextAsset>("Data/Missing"), nullptr);
  Svc::ShutdownAllServices();
  EXPECT_FALSE(Svc::Exists<ResourceCache>());
  Write("Data/Note.txt", "new");
  Write("Data/Missing.txt", "found");
  // The Cache() call brings the service back after the shutdown, and it still answers with both
  // the old handle and the remembered miss.
  EXPECT_EQ(Cache().GetResource<TextAsset>("Data/Note"), before);
  EXPECT_EQ(Cache().GetResource<TextAsset>("Data/Missing"), nullptr);
}

}  // namespace
}  // namespace hopscape
