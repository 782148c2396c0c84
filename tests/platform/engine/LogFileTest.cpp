/*
 * Exercises the log's file output: turning over at a size limit, and refusing a path that is a
 * FIFO. The log is static state, so the fixture quiets the console before each test, then detaches
 * the file and restores the console level after it.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/Fifo.h"
#include "support/TempDir.h"

namespace hopscape {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleLevel(LogLevel::Exception); }
  void TearDown() override {
    Log::SetFile({});
    Log::SetConsoleLevel(LogLevel::Information);
  }
  testing::TempDir _dir;
  std::filesystem::path _file = _dir.Path() / "logs" / "hopscape.log";
};

TEST_F(LogFileTest, AFullFileIsSetAsideAsThePreviousOneAndANewOneBegun) {
  constexpr std::uintmax_t limit = 1000;
  {
    std::filesystem::create_directories(_file.parent_path());
    // These 901 bytes leave room for only 99 under the limit, so what an earlier run left must
    // count towards it. The temporary stream closes at the end of the statement, before the log
    // opens the file.
    std::ofstream(_file) << std::string(900, 'o') << "\n";  // left by the run before
  }
  ASSERT_TRUE(Log::SetFile(_file, limit));
  const std::filesystem::path previous = _file.string() + ".1";
  for (int i = 0; i < 200; ++i) {
    Log::Info("line " + std::to_string(i) + " " + std::string(40, 'x'));
    EXPECT_LE(std::filesystem::file_size(_file), limit) << "after line " << i;
  }
  // The newest line is in the file, the ones just before it in the previous file, the oldest gone.
  const std::string now = Read(_file), before = Read(previous);
  EXPECT_NE(now.find("line 199 "), std::string::npos);
  EXPECT_EQ(before.find("line 199 "), std::string::npos);
  // A line takes at least 49 bytes here, so 1000 bytes hold at most 20 of them; the previous file
  // therefore holds lines numbered in the hundreds, which all match this prefix.
  EXPECT_NE(before.find("line 1"), std::string::npos);
  EXPECT_EQ((now + before).find("line 0 "), std::string::npos);
  EXPECT_EQ((now + before).find("ooo"), std::string::npos);
  EXPECT_LE(std::filesystem::file_size(previous), limit);
  EXPECT_FALSE(std::filesystem::exists(_file.string() + ".2"));
}

TEST_F(LogFileTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaitingForAReader) {
  std::filesystem::create_directories(_file.parent_path());
  ASSERT_TRUE(testing::MakeFifo(_file));
  // Starts as true, so the check below fails unless SetFile ran to its end and returned false.
  bool opened = true;
  EXPECT_TRUE(testing::ReturnsWithoutAReader(_file, [&] { opened = Log::SetFile(_file); }));
  EXPECT_FALSE(opened);
  EXPECT_NO_THROW(Log::Info("the log goes on without its file"));
}

}  // namespace
}  // namespace hopscape
