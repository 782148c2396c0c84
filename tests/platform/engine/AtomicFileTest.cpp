/*
 * Checks that an atomic write either replaces the whole target or fails with a reason and leaves
 * the earlier file as it was. WriteFileAtomically returns an empty string on success and the
 * reason otherwise, so the tests search that text, then read the target back and count the
 * folder's entries.
 */
#include "platform/engine/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace hopscape {
namespace {

std::vector<std::byte> Bytes(std::size_t n) { return std::vector<std::byte>(n, std::byte{'p'}); }

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A temporary file left beside the target would raise the count from 1 to 2.
std::size_t EntriesIn(const std::filesystem::path& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNothingElse) {
  testing::TempDir dir;
  const auto file = dir.Path() / "shot.png";
  std::ofstream(file) << "old";
  EXPECT_EQ(WriteFileAtomically(file, Bytes(100000)), "");
  EXPECT_EQ(Read(file), std::string(100000, 'p'));
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Why is a part of the expected reason, not its full text. Name becomes part of the test's name,
// so it has to stay free of spaces and punctuation.
struct Refusal {
  const char* Name;
  std::filesystem::path File;
  const char* Why;
};

class AtomicFileRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(AtomicFileRefusals, SayWhy) {
  EXPECT_NE(WriteFileAtomically(GetParam().File, Bytes(10)).find(GetParam().Why), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Paths, AtomicFileRefusals,
                         ::testing::Values(Refusal{"DevFull", "/dev/full", "not a regular file"},
                                           Refusal{"Folder", "/tmp", "not a regular file"},
                                           Refusal{"MissingFolder", "/nonexistent-hopscape/shot.png", "cannot create"},
                                           Refusal{"Empty", "", "no file name"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A disk that fills up part way: the file size limit makes writes past it fail as a full disk does.
TEST(AtomicFile, ADiskFullPartWayFailsAndKeepsTheEarlierFile) {
  testing::TempDir dir;
  const auto file = dir.Path() / "shot.png";
  std::ofstream(file) << "old";
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process; when it is ignored, the write past the limit returns
  // an error instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Lowering just the soft limit allows it to be raised again afterwards. The 100000 bytes are
  // well past 4096, so the write breaks off part way.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string why = WriteFileAtomically(file, Bytes(100000));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_NE(why.find("write"), std::string::npos) << why;
  EXPECT_EQ(Read(file), "old");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

}  // namespace
}  // namespace hopscape
