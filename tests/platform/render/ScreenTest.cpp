/*
 * Checks the screen's size, safe area and pixel density, how unusable values are corrected, and
 * that these settings belong to the current world.
 */
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using ScreenTest = testing::WorldTest;

TEST_F(ScreenTest, ADesktopScreenIsAllSafeArea) {
  EXPECT_EQ(Screen::Width(), 1920);
  EXPECT_EQ(Screen::Height(), 1080);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1920, 1080}));
  Screen::SetSize(1280, 720);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1280, 720}));
  EXPECT_FLOAT_EQ(Screen::Aspect(), 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 96);
}

TEST_F(ScreenTest, ANotchedScreensSafeAreaIsKeptInsideTheScreen) {
  Screen::Set({2436, 1125, {132, 63, 2172, 1062}, 458});
  EXPECT_EQ(Screen::SafeArea(), (Rect{132, 63, 2172, 1062}));
  EXPECT_FLOAT_EQ(Screen::Dpi(), 458);
  // Cut to the screen: x from -10 to 1990 becomes 0 to 1000, and y from 400 to 700 becomes 400 to
  // 500, leaving a height of 100.
  Screen::Set({1000, 500, {-10, 400, 2000, 300}, 96});
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 400, 1000, 100}));

  testing::LogCapture log;
  Screen::Set({0, 500, {}, -1});
  EXPECT_EQ(Screen::Width(), 1);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 96);
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 2u);
}

TEST_F(ScreenTest, EachWorldHasItsOwnScreen) {
  Screen::SetSize(640, 480);
  {
    World inner;
    // Declared after the world it makes current, so it ends first and the outer world is back in
    // use.
    World::Scope use(inner);
    EXPECT_EQ(Screen::Width(), 1920);
  }
  EXPECT_EQ(Screen::Width(), 640);
}

}  // namespace
}  // namespace hopscape
