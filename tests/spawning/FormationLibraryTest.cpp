/*
 * Pins down the formation table and the ways of choosing from it. The table is compared entry by
 * entry, then through its lists by difficulty, so order, spawn points and grouping must agree. The
 * rounding of a drawn difficulty is tested on its own, and random picks are sampled many times
 * around several means to check their limits. Draws or means that aren't finite numbers must
 * throw.
 */
#include "spawning/FormationLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "spawning/RandomMode.h"

namespace hopscape {
namespace {

/// The formation's spawn points in order, as "E1FarLeft, E1FarRight".
std::string LocationsOf(const Formation& f) {
  // Keeps the formation's own order, since that is the spawning order the table lists. A formation
  // without points would give an empty string.
  std::string text;
  for (const SpawnLocation location : f.SpawnLocations()) {
    if (!text.empty()) text += ", ";
    text += SpawnLocationName(location);
  }
  return text;
}

TEST(FormationLibraryTest, HoldsTheEighteenFormationsInOrderAllWithHats) {
  const struct {
    const char* Name;
    int Difficulty;
    const char* Locations;  // in spawning order
  } expected[] = {
      {"Middle Pea", 1, "E1LowCenter"},
      {"Left Pea", 1, "E1FarLeft"},
      {"Right Pea", 1, "E1FarRight"},
      {"Middle hotdog", 1, "E2MidCenter"},
      {"Edge hotdogs", 1, "E2MidLeft, E2MidRight"},
      {"Edge Peas", 2, "E1FarLeft, E1FarRight"},
      {"Two Top Pea", 2, "E1TopLeft, E1TopRight"},
      {"Triangle Peas", 3, "E1TopLeft, E1TopRight, E1LowCenter"},
      {"Three Peas", 3, "E1FarLeft, E1LowCenter, E1FarRight"},
      {"Edge Dogs + Peas", 3, "E1FarLeft, E1FarRight, E2MidLeft, E2MidRight"},
      {"Middle Potato", 3, "E3LowCenter"},
      {"Triangle Mixed", 3, "E1TopLeft, E2MidCenter, E1TopRight"},
      {"Dogs + Top Peas", 4, "E2MidLeft, E2MidRight, E2MidCenter, E1TopLeft, E1TopRight"},
      {"Left Potato", 4, "E3LowLeft, E2MidCenter"},
      {"Right Potato", 4, "E3LowRight, E2MidCenter"},
      {"All Peas", 5, "E1TopLeft, E1TopRight, E1LowCenter, E1FarLeft, E1FarRight"},
      {"Double Potatoes", 5, "E3LowLeft, E3LowRight, E2MidCenter"},
      {"Top 2 Potatoes", 6, "E3TopLeft, E3TopRight"},
  };
  const std::vector<Formation>& all = FormationLibrary::Formations();
  // Fatal, because the loop below indexes the expected rows by the library's size.
  ASSERT_EQ(all.size(), std::size(expected));
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].Name(), expected[i].Name) << i;
    EXPECT_EQ(all[i].Difficulty(), expected[i].Difficulty) << all[i].Name();
    EXPECT_EQ(LocationsOf(all[i]), expected[i].Locations) << all[i].Name();
    EXPECT_TRUE(all[i].Hats()) << all[i].Name();
  }

  // Entry d - 1 belongs to difficulty d, and the counts add up to the table's 18. Raising
  // MAX_DIFFICULTY needs another entry here, or the loop reads past the end.
  const std::size_t perDifficulty[] = {5, 2, 5, 3, 2, 1};
  for (int d = 1; d <= RandomMode::MAX_DIFFICULTY; ++d) {
    const std::vector<Formation>& list = FormationLibrary::FormationsOfDifficulty(d);
    EXPECT_EQ(list.size(), perDifficulty[d - 1]) << d;
    for (const Formation& f : list) EXPECT_EQ(f.Difficulty(), d);
  }
  EXPECT_EQ(FormationLibrary::FormationsOfDifficulty(2).front().Name(), "Edge Peas") << "table order within a difficulty";
  // Difficulties just outside 1 to 6 give an empty list, not an error.
  EXPECT_TRUE(FormationLibrary::FormationsOfDifficulty(0).empty());
  EXPECT_TRUE(FormationLibrary::FormationsOfDifficulty(7).empty());
}

TEST(FormationLibraryTest, DrawsRoundHalvesToEven) {
  const struct {
    float Draw;
    int Difficulty;
  } cases[] = {{1, 1}, {1.5f, 2}, {2.49f, 2}, {2.5f, 2}, {2.51f, 3}, {3.5f, 4}, {4.5f, 4}, {5.5f, 6}, {6, 6}};
  for (const auto& c : cases) EXPECT_EQ(FormationLibrary::RoundDifficulty(c.Draw), c.Difficulty) << c.Draw;
  EXPECT_THROW(FormationLibrary::RoundDifficulty(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

TEST(FormationLibraryTest, ARandomFormationStaysWithinTwoOfTheMean) {
  // A fixed seed makes the draws repeat from run to run.
  EngineRandom::Seed(11);
  const struct {
    float Mean;
    int Lowest, Highest;
  } cases[] = {{1, 1, 3}, {2, 1, 4}, {5, 3, 6}, {6, 4, 6}};
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i) {
      const Formation f = FormationLibrary::GetRandomFormation(c.Mean);
      EXPECT_GE(f.Difficulty(), c.Lowest) << c.Mean;
      EXPECT_LE(f.Difficulty(), c.Highest) << c.Mean;
      if (std::find(names.begin(), names.end(), f.Name()) == names.end()) names.push_back(f.Name());
    }
    if (c.Mean == 2) {
      // Difficulties 1 to 4 hold 5 + 2 + 5 + 3 = 15 formations, and 2000 draws make missing one
      // very unlikely.
      EXPECT_EQ(names.size(), 15u) << "every formation of difficulty 1 to 4 comes up";
    }
  }
  EXPECT_THROW(FormationLibrary::GetRandomFormation(std::numeric_limits<float>::infinity()), std::invalid_argument);
}

}  // namespace
}  // namespace hopscape
