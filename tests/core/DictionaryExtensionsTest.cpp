/*
 * Runs one test against both an ordered and a hashed map to show that GetOrCreate inserts a
 * default only for a missing key.
 */
#include "core/DictionaryExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace hopscape {
namespace {

template <class Map>
class DictionaryExtensions : public ::testing::Test {};

using Maps =
    ::testing::Types<std::map<std::string, std::vector<int>>, std::unordered_map<std::string, std::vector<int>>>;
TYPED_TEST_SUITE(DictionaryExtensions, Maps);

TYPED_TEST(DictionaryExtensions, GetOrCreateStoresADefaultOnceAndThenReturnsIt) {
  TypeParam map;
  // The push goes through the returned reference, so it reaches the vector stored in the map and
  // not a copy.
  GetOrCreate(map, "stomps").push_back(1);
  ASSERT_EQ(map.size(), 1u);
  GetOrCreate(map, "stomps").push_back(2);
  EXPECT_EQ(map.at("stomps"), (std::vector<int>{1, 2})) << "the second call must not start afresh";
  EXPECT_TRUE(GetOrCreate(map, "jumps").empty());
  EXPECT_EQ(map.size(), 2u);
}

}  // namespace
}  // namespace hopscape
