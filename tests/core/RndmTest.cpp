/*
 * Pins the generator's output number by number, so a change to its arithmetic or draw order fails
 * here. Instance methods draw from a seed kept in the object, and checking that seed shows how
 * many draws were made. The static Element and Direction draw from the shared EngineRandom
 * instead, so their tests reseed it and replay the same sequence.
 */
#include "core/Rndm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Random.h"

namespace hopscape {
namespace {

struct NextCase {
  std::int32_t seed;
  std::vector<std::int32_t> expected;
  const char* note;
};

TEST(Rndm, NextFollowsXorshiftWithArithmeticShift) {
  // Each output becomes the next seed. From 1, shifts of 13 left, 17 right and 5 left give 1 ^
  // 8192 = 8193, then no change, then 8193 ^ 262176 = 270369. From 262144 the first shift reaches
  // the sign bit, so the right shift copies that bit downwards.
  const NextCase cases[] = {
      {1, {270369, 67601921, 1815334946}, "the reference sequence"},
      {262144, {-2138849214, -369361689, 1518480724}, "a logical shift would give -2138292158 first"},
      {-1, {253983, -66585089, 1958451267}, "a negative seed"},
      {-123456789, {-1579884681, 2105437994, -1543890041}, "shifts past the sign bit wrap"},
      {0, {0, 0, 0}, "zero is a fixed point"},
  };
  for (const auto& c : cases) {
    Rndm rng(c.seed);
    EXPECT_EQ(rng.CurrentSeed(), c.seed);
    for (const std::int32_t want : c.expected) {
      EXPECT_EQ(rng.Next(), want) << "seed " << c.seed << ": " << c.note;
      EXPECT_EQ(rng.CurrentSeed(), want);
    }
  }
}

TEST(Rndm, CloneAndShuffleLeavesTheInputAndDrawsOncePerPosition) {
  const std::vector<std::string> input{"A", "B", "C", "D"};
  Rndm rng(1);
  const auto shuffled = rng.CloneAndShuffle(input);
  // The draws modulo 4 are 1, 1, 2 and 3: position 0 swaps with 1, and the other positions swap
  // with themselves.
  EXPECT_EQ(shuffled, (std::vector<std::string>{"B", "A", "C", "D"}));
  EXPECT_EQ(input, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(rng.CurrentSeed(), -792396775);
}

TEST(Rndm, ShuffleSwapsEachPositionWithAnyPositionInPlace) {
  // Order worked out by hand from the draws of seed 12345; a Fisher-Yates shuffle or another
  // draw order gives a different permutation.
  const std::array<int, 10> expected{6, 5, 1, 2, 4, 0, 7, 8, 9, 3};

  std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  Rndm rng(12345);
  auto& result = rng.Shuffle(list);
  EXPECT_EQ(&result, &list);
  EXPECT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end()));
  EXPECT_EQ(rng.CurrentSeed(), 2081731598);

  int plain[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  Rndm again(12345);
  again.Shuffle(plain);
  EXPECT_TRUE(std::equal(std::begin(plain), std::end(plain), expected.begin(), expected.end()));
}

TEST(Rndm, IndexIsTheAbsoluteValueModuloTheLength) {
  Rndm rng(262144);  // first draw -2138849214
  const std::vector<int> seven(7);
  // The remainder is 5; taken from the signed draw it would be -5, which is no index.
  EXPECT_EQ(rng.Index(seven), 2138849214u % 7u);
}

TEST(Rndm, EmptyListsAreRefusedWithoutDrawing) {
  Rndm rng(1);
  const std::vector<int> none;
  EXPECT_THROW(rng.Index(none), std::invalid_argument);
  EXPECT_EQ(rng.CurrentSeed(), 1);
  EXPECT_THROW(Rndm::Element(none), std::invalid_argument);
}

TEST(Rndm, ElementDrawsFromTheEngineSource) {
  const std::array<std::string, 4> names{"Nimbus", "Pebble", "Crater", "Comet"};
  std::vector<const std::string*> first;
  EngineRandom::Seed(99);
  // Addresses are kept, not texts, so returning a copy of the element would fail below.
  for (int i = 0; i < 200; ++i) first.push_back(&Rndm::Element(names));

  std::set<const std::string*> seen(first.begin(), first.end());
  EXPECT_EQ(seen.size(), names.size()) << "every element is reachable, and only elements of the list";
  for (const auto* p : seen) EXPECT_TRUE(p >= names.data() && p < names.data() + names.size());

  EngineRandom::Seed(99);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(&Rndm::Element(names), first[i]) << "draw " << i;
}

TEST(Rndm, DirectionIsPlusOneFromAHalfUp) {
  EngineRandom::Seed(5);
  std::vector<float> values;
  // Each Direction call must use exactly one engine value, or the recorded values would not line
  // up with the calls after reseeding.
  for (int i = 0; i < 100; ++i) values.push_back(EngineRandom::Value());
  EngineRandom::Seed(5);
  int ups = 0;
  for (const float v : values) {
    const int d = Rndm::Direction();
    EXPECT_EQ(d, v >= 0.5f ? 1 : -1) << "value " << v;
    ups += d == 1;
  }
  EXPECT_GT(ups, 0);
  EXPECT_LT(ups, 100);
}

}  // namespace
}  // namespace hopscape
