/*
 * Checks the text form of generated ids and their independence from the seeded engine random. A
 * shape check written by hand runs on a thousand ids, which must also all differ. The second test
 * seeds the engine twice with the same number and compares the ids and the draws that follow.
 */
#include "platform/engine/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Random.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using GuidTest = testing::WorldTest;

// Lower-case hex in groups 8-4-4-4-12, version 4 (random) with the RFC 4122 variant: the 13th
// digit is 4, the 17th one of 8, 9, a, b.
bool IsRandomGuidText(std::string_view id) {
  constexpr std::string_view Hex = "0123456789abcdef";
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    // The comparison works both ways: a hyphen must stand at indices 8, 13, 18 and 23, and one
    // anywhere else fails too.
    if (hyphen != (id[i] == '-')) return false;
    if (!hyphen && Hex.find(id[i]) == std::string_view::npos) return false;
  }
  return id[14] == '4' && std::string_view("89ab").find(id[19]) != std::string_view::npos;
}

TEST_F(GuidTest, IsAFreshRandomIdInTheLowerCaseTextForm) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = Guid::NewString();
    ASSERT_TRUE(IsRandomGuidText(id)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST_F(GuidTest, NeitherFollowsNorMovesTheSeededEngineRandom) {
  EngineRandom::Seed(7);
  const std::string first = Guid::NewString();
  const float draw = EngineRandom::Value();
  EngineRandom::Seed(7);
  EXPECT_NE(Guid::NewString(), first) << "two devices with one seed must not share ids";
  EXPECT_EQ(EngineRandom::Value(), draw) << "a reproducible run stays reproducible";
  // The seed is static state, so the 7 would otherwise carry over to later draws in the process.
  EngineRandom::Seed(EngineRandom::DEFAULT_SEED);
}

}  // namespace
}  // namespace hopscape
