#include <gtest/gtest.h>

#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests that expect errors check them through a log capture; keep the console for failures.
  hopscape::Log::SetConsoleLevel(hopscape::LogLevel::Exception);
  return RUN_ALL_TESTS();
}
