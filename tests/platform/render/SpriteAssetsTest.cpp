/*
 * Checks what sprite loading hands back when a picture is absent, unreadable or present. Each test
 * points the resource root at an empty temporary directory, writes the files it needs there, loads
 * by a path without extension and inspects both the sprite and the captured warnings.
 */
#include "platform/render/SpriteAssets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Resources.h"
#include "platform/render/SpriteRaster.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class SpriteAssetsTest : public testing::WorldTest {
 protected:
  // The root is read into the saved path before the body changes it, and the temporary directory
  // already exists by then. The destructor restores the root before that directory is removed.
  SpriteAssetsTest() : shipped(Resources::Root()) { Resources::SetRoot(dir.Path()); }
  ~SpriteAssetsTest() override { Resources::SetRoot(shipped); }
  std::filesystem::path shipped;
  testing::TempDir dir;
  testing::LogCapture log;
};

// A broken install shows its gap: each missing path is named once, and what stands in is drawn.
TEST_F(SpriteAssetsTest, AMissingSpriteIsNamedOnceAndDrawnAsAVisibleStandIn) {
  std::filesystem::create_directories(dir.Path() / "Sprites");
  std::ofstream(dir.Path() / "Sprites" / "Broken.svg") << "not a picture";
  for (int i = 0; i < 3; ++i) {
    for (const char* path : {"Sprites/Gone/Run1", "Sprites/Broken"}) {
      const Sprite sprite = SpriteAssets::LoadOrStandIn(path);
      EXPECT_GT(sprite.WorldSize().x, 0) << path;
      const auto pixels = RasteriseSprite(sprite, 8, 8);
      ASSERT_TRUE(pixels) << path;
      // One pixel in each quarter of the 8 x 8 image.
      for (auto [x, y] : {std::pair{1, 1}, std::pair{6, 1}, std::pair{1, 6}, std::pair{6, 6}})
        EXPECT_EQ(pixels->At(x, y).a, 1.0f) << path << " at " << x << ", " << y;
      EXPECT_NE(pixels->At(1, 1).r, pixels->At(6, 1).r) << "checks, not a flat square";
    }
    const auto sheet = SpriteAssets::LoadAllOrStandIn("Sprites/NoSheet");
    EXPECT_EQ(sheet.size(), 1u);
  }
  std::vector<std::string> missingWarnings;
  for (const auto& w : log.AtLeast(LogLevel::Warning))
    if (w.find("stand-in") != std::string::npos) missingWarnings.push_back(w);
  // Nine loads of three paths give one warning for each path, in the order they were first asked
  // for.
  ASSERT_EQ(missingWarnings.size(), 3u);
  EXPECT_NE(missingWarnings[0].find("Sprites/Gone/Run1"), std::string::npos) << missingWarnings[0];
  EXPECT_NE(missingWarnings[1].find("Sprites/Broken"), std::string::npos) << missingWarnings[1];
  EXPECT_NE(missingWarnings[2].find("Sprites/NoSheet"), std::string::npos) << missingWarnings[2];
}

TEST_F(SpriteAssetsTest, APresentSpriteIsTheFilesOwn) {
  std::filesystem::create_directories(dir.Path() / "Sprites");
  std::ofstream(dir.Path() / "Sprites" / "Dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"/>)";
  const Sprite sprite = SpriteAssets::LoadOrStandIn("Sprites/Dot");
  EXPECT_TRUE(sprite.Picture.empty());
  EXPECT_EQ(sprite.Width, 30);
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
}

}  // namespace
}  // namespace hopscape
