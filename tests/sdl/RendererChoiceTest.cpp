/*
 * Checks how the front end settles on an SDL renderer. The choice by requested name and video
 * driver, the recognition of processor rasterisers and the message for an unknown name are tried
 * as plain functions; then real offscreen windows are opened to see the choice take effect. The
 * window tests rest on environment variables, which have to be set before FrontEnd::Open.
 */
#include "sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "sdl/FrontEnd.h"
#include "support/LogCapture.h"
#include "support/Offscreen.h"
#include "support/TestWorld.h"

namespace hopscape::sdl {
namespace {

TEST(RendererChoiceTest, ANamedDriverWinsThenNobodyWatchingMeansSoftwareElseSDLChooses) {
  struct Case {
    std::string_view Requested, VideoDriver, Expected;
  };
  // An empty expected name leaves the choice to SDL: no request under x11 gives "", while under
  // offscreen it gives "software".
  const Case cases[] = {
      {"", "offscreen", "software"}, {"", "dummy", "software"},      {"", "x11", ""},
      {"", "wayland", ""},           {"opengl", "offscreen", "opengl"}, {"software", "x11", "software"},
      {"opengles2", "wayland", "opengles2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RendererToAskFor(c.Requested, c.VideoDriver), c.Expected) << c.Requested << " under " << c.VideoDriver;
}

TEST(RendererChoiceTest, MesasProcessorRasterisersAreToldFromGraphicsCards) {
  // The Radeon name also contains "LLVM", so that word alone cannot mark a processor rasteriser.
  const std::pair<std::string_view, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-17-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, processor] : cases) EXPECT_EQ(IsProcessorRasteriser(name), processor) << name;
}

TEST(RendererChoiceTest, AnUnknownNameIsToldWithTheDriversThereAre) {
  // An empty message means the name is among the drivers.
  EXPECT_EQ(UnknownRendererMessage("software", {"opengl", "software"}), "");
  EXPECT_EQ(UnknownRendererMessage("vulkan", {"opengl", "software"}), "no renderer \"vulkan\"; SDL offers opengl, software");
  EXPECT_EQ(UnknownRendererMessage("opengl", {}), "no renderer \"opengl\"; SDL offers none");
}

// The window itself, offscreen and with no driver named in the environment.
class RendererChoiceWindowTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    if (!testing::OffscreenDriverBuiltIn()) GTEST_SKIP() << "this SDL has no offscreen video driver";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_RENDER_DRIVER");
  }
  // The environment outlives the test, so software is named again for tests run later in this
  // process.
  void TearDown() override { setenv("SDL_RENDER_DRIVER", "software", 1); }
};

TEST_F(RendererChoiceWindowTest, AnOffscreenWindowDrawsInSoftwareUnlessAnotherDriverIsNamed) {
  auto frontEnd = FrontEnd::Open({.Width = 320, .Height = 180, .VSync = false});
  ASSERT_TRUE(frontEnd);
  EXPECT_EQ(frontEnd->RendererName(), SOFTWARE_RENDERER);
  // Closes the first window before the second opens; assignment alone would have both alive for a
  // moment.
  frontEnd.reset();

  frontEnd = FrontEnd::Open({.Width = 320, .Height = 180, .VSync = false, .Renderer = "software"});
  ASSERT_TRUE(frontEnd);
  EXPECT_EQ(frontEnd->RendererName(), SOFTWARE_RENDERER);
}

TEST_F(RendererChoiceWindowTest, ANameSDLDoesNotKnowOpensNoWindowAndSaysWhichItKnows) {
  Log::SetConsoleLevel(LogLevel::Exception);
  testing::LogCapture log;
  EXPECT_FALSE(FrontEnd::Open({.Width = 320, .Height = 180, .VSync = false, .Renderer = "no-such-driver"}));
  // Reached even if the check above fails, since EXPECT does not leave the test.
  Log::SetConsoleLevel(LogLevel::Information);
  EXPECT_TRUE(log.Contains("no renderer \"no-such-driver\"; SDL offers")) << "the error names the request";
  EXPECT_TRUE(log.Contains("software")) << "and lists the drivers there are";
}

}  // namespace
}  // namespace hopscape::sdl
