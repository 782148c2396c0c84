#include "core/SortedList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// -1 when the new item is smaller: the usual ascending order.
int Ascending(const int& oldItem, const int& newItem) { return newItem < oldItem ? -1 : 1; }

std::vector<int> ToVector(const SortedList<int>& list) { return {list.begin(), list.end()}; }

TEST(SortedList, AddKeepsAscendingOrder) {
  SortedList<int> list;
  list.AddRange(std::vector<int>{3, 1, 2}, Ascending);
  EXPECT_EQ(ToVector(list), (std::vector<int>{1, 2, 3}));

  SortedList<int> many;
  std::vector<int> input;
  for (int i = 0; i < 100; ++i) input.push_back((i * 37) % 100);  // every value once, scrambled
  many.AddRange(input, Ascending);
  ASSERT_EQ(many.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(many[static_cast<std::size_t>(i)], i);
}

TEST(SortedList, EqualItemsGoAfterTheOnesAlreadyPresent) {
  using Entry = std::pair<int, std::string>;
  const SortComparer<Entry> byKey = [](const Entry& oldItem, const Entry& newItem) {
    return newItem.first < oldItem.first ? -1 : newItem.first == oldItem.first ? 0 : 1;
  };
  SortedList<Entry> list;
  list.AddRange(std::vector<Entry>{{2, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {2, "e"}}, byKey);
  EXPECT_EQ(list.Items(), (std::vector<Entry>{{1, "b"}, {2, "a"}, {2, "c"}, {2, "e"}, {3, "d"}}));
}

TEST(SortedList, OnlyMinusOneMeansBefore) {
  // A subtracting comparer answers -7 for 3 against 10: not -1, so 3 does not go before 10.
  const SortComparer<int> difference = [](const int& oldItem, const int& newItem) { return newItem - oldItem; };
  SortedList<int> list;
  list.AddRange(std::vector<int>{10, 9, 3}, difference);
  EXPECT_EQ(ToVector(list), (std::vector<int>{9, 10, 3}));
}

TEST(SortedList, BrakeLimitLogsAndAnswersTheCurrentLowerBound) {
  testing::TestWorld world;  // log subscribers hear entries on the main thread
  SortedList<int> list;
  for (int i = 0; i < 16; ++i) list.Add(i, Ascending);

  testing::LogCapture log;
  EXPECT_EQ(list.InsertionIndex(100, Ascending), 16u);
  EXPECT_TRUE(log.AtLeast(LogLevel::Error).empty()) << "a sound search stays far below the limit";

  // One round looks at index 8 and moves the lower bound past it; two rounds also pass 12.
  EXPECT_EQ(list.InsertionIndex(100, Ascending, 1), 9u);
  EXPECT_EQ(list.InsertionIndex(100, Ascending, 2), 13u);
  const std::string brake = "Binary insertion sort hit brake limit.";
  EXPECT_EQ(log.AtLeast(LogLevel::Error), (std::vector<std::string>{brake, brake}));
}

}  // namespace
}  // namespace hopscape
