/*
 * Writes events through Track and reads analytics.ndjson back to check what reached the disk, then
 * puts obstacles where the folder or the file belongs. In those failure tests the caller must get
 * control back from Track, and two failed events must leave a single warning.
 */
#include "platform/analytics/EventFileSink.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/Fifo.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using EventFileSinkTest = testing::WorldTest;

// Parses line by line, and parse throws on malformed text, so a record broken across two lines
// fails the test instead of being skipped.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST_F(EventFileSinkTest, AppendsOneObjectPerLineInACreatedFolder) {
  testing::TempDir dir;
  EventFileSink sink(dir.Path() / "data");
  sink.Track("Game_RoundStart", nlohmann::ordered_json{{"round_id", "r1"}, {"wave", 2}});
  // The quotes and the newline have to be escaped on disk: a raw newline would split this record
  // and the count of 3 below would be wrong.
  sink.Track("Odd \"name\"\n", nlohmann::ordered_json::object());
  // A second sink on the same folder, with the first still alive, must append; truncating on open
  // would lose the first two records.
  EventFileSink reopened(dir.Path() / "data");
  reopened.Track("Game_PlayerDeath", nlohmann::ordered_json{{"won", false}});

  EXPECT_EQ(sink.File(), dir.Path() / "data" / "analytics.ndjson");
  const auto lines = ReadLines(sink.File());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "Game_RoundStart");
  EXPECT_EQ(lines[0]["properties"], (nlohmann::json{{"round_id", "r1"}, {"wave", 2}}));
  EXPECT_GT(lines[0]["time"].get<long long>(), 0);
  EXPECT_EQ(lines[1]["event"], "Odd \"name\"\n");
  EXPECT_EQ(lines[2]["properties"]["won"], false);
}

TEST_F(EventFileSinkTest, AnUnwritableFolderWarnsOnceAndNeverThrows) {
  testing::TempDir dir;
  // A regular file holds the folder's name, so the folder cannot be created whatever rights the
  // test runs with.
  std::ofstream(dir.Path() / "blocker") << "a file where the folder should be";
  testing::LogCapture log;
  EventFileSink sink(dir.Path() / "blocker");
  EXPECT_NO_THROW(sink.Track("A", nlohmann::ordered_json::object()));
  EXPECT_NO_THROW(sink.Track("B", nlohmann::ordered_json::object()));
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 1u);
}

TEST_F(EventFileSinkTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaitingForAReader) {
  testing::TempDir dir;
  ASSERT_TRUE(testing::MakeFifo(dir.Path() / "analytics.ndjson"));
  testing::LogCapture log;
  EventFileSink sink(dir.Path());
  // Opening a FIFO for writing normally blocks until some reader opens it, which would stall the
  // game on its first event.
  EXPECT_TRUE(testing::ReturnsWithoutAReader(sink.File(), [&] {
    sink.Track("A", nlohmann::ordered_json::object());
    sink.Track("B", nlohmann::ordered_json::object());
  }));
  Log::DeliverFromOtherThreads();  // the warning was written on the writing thread
  const auto warnings = log.AtLeast(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("analytics.ndjson"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("FIFO"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace hopscape
