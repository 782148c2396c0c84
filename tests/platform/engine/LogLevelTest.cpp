/*
 * Checks which lines pass the log's level, watching a file and a capturing subscriber side by
 * side. One test crosses four settings with lines of four levels; the other stays at the default
 * level and shows that a debug line is dropped without an allocation. The fixture detaches the
 * file and restores the console level afterwards, because the log is static state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace hopscape {
namespace {

class LogLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleLevel(LogLevel::Exception); }
  void TearDown() override {
    Log::SetFile({});
    Log::SetConsoleLevel(LogLevel::Information);
  }

  std::string FileText() const {
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testing::TempDir _dir;
  std::filesystem::path _file = _dir.Path() / "hopscape.log";
};

// Every level written at every setting: a line reaches the file and the subscribers exactly when
// it is at or above the log's level.
TEST_F(LogLevelTest, ALineIsWrittenEverywhereFromTheLogsLevelUpAndNowhereBelowIt) {
  const LogLevel levels[] = {LogLevel::Debug, LogLevel::Information, LogLevel::Warning, LogLevel::Error};
  for (const LogLevel setting : levels) {
    // Each setting begins with a new file. The Debug round writes all four lines, and a leftover
    // Debug line would be found in the Information round, where it must be missing.
    std::filesystem::remove(_file);
    ASSERT_TRUE(Log::SetFile(_file));
    testing::LogCapture log{setting};
    for (const LogLevel level : levels) Log::Write(level, "line at " + std::string(LogLevelName(level)));
    const std::string file = FileText();
    for (const LogLevel level : levels) {
      const std::string line = "line at " + std::string(LogLevelName(level));
      // Relies on the levels being ordered by severity: at Warning, the Debug and Information
      // lines must be missing and the other two present.
      const bool written = level >= setting;
      EXPECT_EQ(log.Contains(line), written) << line << " with the log at " << LogLevelName(setting);
      EXPECT_EQ(file.find(std::string(LogLevelName(level)) + " " + line) != std::string::npos, written)
          << line << " with the log at " << LogLevelName(setting);
    }
  }
}

TEST_F(LogLevelTest, ADebugLineNotWrittenCostsNoAllocationAndTheDefaultLevelLeavesItOut) {
  ASSERT_TRUE(Log::SetFile(_file));
  testing::LogCapture log;
  ASSERT_EQ(Log::Level(), LogLevel::Information);
  EXPECT_FALSE(Log::Writes(LogLevel::Debug));
  {
    testing::AllocationCounter allocations;
    // At 31 characters the text outgrows the usual short-string buffer, so building a std::string
    // from it would show in the count.
    for (int i = 0; i < 100; ++i) Log::Debug("a line said many times a second");
    EXPECT_EQ(allocations.Allocations(), 0u);
  }
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(FileText(), "");
}

}  // namespace
}  // namespace hopscape
