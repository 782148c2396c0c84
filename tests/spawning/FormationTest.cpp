/*
 * Checks that a formation's constructor rejects bad difficulties, empty location lists and unknown
 * locations, and that a valid one keeps its values.
 */
#include "spawning/Formation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace hopscape {
namespace {

TEST(FormationTest, RefusesWhatNoWaveCouldSpawn) {
  EXPECT_THROW(Formation(0, "Too easy", true, {SpawnLocation::E1FarLeft}), std::invalid_argument);
  EXPECT_THROW(Formation(7, "Too hard", true, {SpawnLocation::E1FarLeft}), std::invalid_argument);
  EXPECT_THROW(Formation(2, "Nowhere", true, std::vector<SpawnLocation>{}), std::invalid_argument);
  // The cast makes a value that is no real location; 13 has to stay past the last one.
  EXPECT_THROW(Formation(2, "Off stage", true, {static_cast<SpawnLocation>(13)}), std::invalid_argument);
  const Formation ok(2, "Fine", false, {SpawnLocation::E3TopLeft, SpawnLocation::E1FarLeft});
  EXPECT_FALSE(ok.Hats());
  EXPECT_EQ(ok.SpawnLocations().front(), SpawnLocation::E3TopLeft);
}

}  // namespace
}  // namespace hopscape
