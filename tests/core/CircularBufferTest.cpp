/*
 * Tests a ring buffer of fixed capacity that drops the element at the far end when a push finds it
 * full. Contents are read in three ways that must agree: ToArray, the iterators, and the two
 * contiguous pieces ArrayOne and ArrayTwo. Small cases pin down single rules, a long scripted run
 * compares the ring with a deque, and the last test fixes the exception type and exact message for
 * each misuse.
 */
#include "core/CircularBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

namespace hopscape {
namespace {

// Checked at compile time, for mutable and const buffers, so that both work with range algorithms
// that make several passes.
static_assert(std::ranges::forward_range<CircularBuffer<int>>);
static_assert(std::ranges::forward_range<const CircularBuffer<int>>);

std::vector<int> Iterated(const CircularBuffer<int>& b) { return {b.begin(), b.end()}; }

// Joins the two pieces in order. The first holds the older elements up to where the storage wraps,
// and the second holds the rest.
std::vector<int> Pieces(const CircularBuffer<int>& b) {
  std::vector<int> out(b.ArrayOne().begin(), b.ArrayOne().end());
  out.insert(out.end(), b.ArrayTwo().begin(), b.ArrayTwo().end());
  return out;
}

TEST(CircularBuffer, PushBackOnAFullBufferDropsTheFront) {
  CircularBuffer<int> b(3);
  for (int i = 1; i <= 4; ++i) b.PushBack(i);
  EXPECT_EQ(b.ToArray(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(Iterated(b), (std::vector<int>{2, 3, 4}));
  // 1, 2 and 3 fill the storage and 4 takes the place of 1, leaving 4, 2, 3 in memory. The first
  // piece is therefore 2, 3 and the second is 4.
  EXPECT_EQ(std::vector<int>(b.ArrayOne().begin(), b.ArrayOne().end()), (std::vector<int>{2, 3}));
  EXPECT_EQ(std::vector<int>(b.ArrayTwo().begin(), b.ArrayTwo().end()), (std::vector<int>{4}));
  EXPECT_EQ(b.Front(), 2);
  EXPECT_EQ(b.Back(), 4);
  EXPECT_EQ(b[2], 4);
  EXPECT_TRUE(b.IsFull());
}

TEST(CircularBuffer, PushFrontOnAFullBufferDropsTheBack) {
  CircularBuffer<int> b(3, {1, 2, 3});
  b.PushFront(0);
  EXPECT_EQ(b.ToArray(), (std::vector<int>{0, 1, 2}));
  // The buffer is still full with 0, 1, 2, so this push drops the 0 that was just added at the
  // front.
  b.PushBack(9);
  EXPECT_EQ(b.ToArray(), (std::vector<int>{1, 2, 9}));
  EXPECT_EQ(b.Size(), 3);
}

TEST(CircularBuffer, InitialItemsFillFromTheFront) {
  CircularBuffer<int> partial(5, {1, 2});
  EXPECT_EQ(partial.Size(), 2);
  EXPECT_EQ(partial.Capacity(), 5);
  partial.PushBack(3);
  partial.PushFront(0);
  EXPECT_EQ(partial.ToArray(), (std::vector<int>{0, 1, 2, 3}));

  CircularBuffer<int> full(2, std::vector<int>{7, 8});
  EXPECT_TRUE(full.IsFull());
  full.PushBack(9);  // the end wrapped to 0 when the items filled it
  EXPECT_EQ(full.ToArray(), (std::vector<int>{8, 9}));
}

// A ring against a deque that does the same with explicit drops, over a long scripted mix of
// operations that wraps both ends many times.
TEST(CircularBuffer, AgreesWithADequeOverMixedOperations) {
  constexpr int capacity = 4;
  CircularBuffer<int> ring(capacity);
  std::deque<int> model;
  // The seed is fixed and unsigned arithmetic wraps by definition, so every run has the same steps
  // and a reported step number can be reproduced.
  std::uint32_t lcg = 12345;
  for (int step = 0; step < 2000; ++step) {
    lcg = lcg * 1664525u + 1013904223u;
    const int value = step;
    // The choice comes from the top byte, because the low bits of such a generator repeat in short
    // cycles. Two of the six cases push at the back and one at the front against two that pop, so
    // the ring keeps filling up.
    switch ((lcg >> 24) % 6) {
      case 0:
      case 1:
        ring.PushBack(value);
        model.push_back(value);
        if (static_cast<int>(model.size()) > capacity) model.pop_front();
        break;
      case 2:
        ring.PushFront(value);
        model.push_front(value);
        if (static_cast<int>(model.size()) > capacity) model.pop_back();
        break;
      case 3:
        // Popping an empty deque is undefined and the ring would throw, so on an empty model this
        // step does nothing.
        if (!model.empty()) {
          ring.PopBack();
          model.pop_back();
        }
        break;
      case 4:
        if (!model.empty()) {
          ring.PopFront();
          model.pop_front();
        }
        break;
      case 5:
        if (!model.empty()) {
          // The remainder keeps the index within 0 to size - 1, and a size of zero is excluded
          // above.
          const int i = static_cast<int>((lcg >> 8) % model.size());
          // Pushed values are never negative, so a negative element in a failure message points to
          // a write through the index.
          ring[i] = -value;
          model[static_cast<std::size_t>(i)] = -value;
        }
        break;
    }
    const std::vector<int> expected(model.begin(), model.end());
    ASSERT_EQ(ring.ToArray(), expected) << "step " << step;
    ASSERT_EQ(Iterated(ring), expected) << "step " << step;
    ASSERT_EQ(Pieces(ring), expected) << "step " << step;
    ASSERT_EQ(ring.Size(), static_cast<int>(model.size()));
    ASSERT_EQ(ring.IsFull(), static_cast<int>(model.size()) == capacity);
    if (!model.empty()) {
      ASSERT_EQ(ring.Front(), model.front());
      ASSERT_EQ(ring.Back(), model.back());
    }
  }
}

TEST(CircularBuffer, ClearForgetsTheElementsAndKeepsTheCapacity) {
  CircularBuffer<int> b(3, {1, 2, 3});
  // Wraps the storage first, so Clear is tried on a ring whose front is no longer at the first
  // slot.
  b.PushBack(4);
  b.Clear();
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(b.Capacity(), 3);
  b.PushBack(5);
  EXPECT_EQ(b.ToArray(), (std::vector<int>{5}));
}

// Runs the call and expects an exception of type E, or one derived from it, whose text matches
// exactly. Nothing escapes: a missing or different exception becomes a test failure, and the
// remaining checks still run.
template <class E>
void ExpectRefusal(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no exception; expected \"" << message << "\"";
  } catch (const E& e) {
    EXPECT_EQ(std::string(e.what()), message);
  } catch (...) {
    ADD_FAILURE() << "wrong exception type; expected \"" << message << "\"";
  }
}

TEST(CircularBuffer, MisuseIsRefusedWithItsReason) {
  ExpectRefusal<std::invalid_argument>([] { CircularBuffer<int>(0); },
                                       "Circular buffer cannot have negative or zero capacity. (Parameter 'capacity')");
  ExpectRefusal<std::invalid_argument>([] { CircularBuffer<int>(-3); },
                                       "Circular buffer cannot have negative or zero capacity. (Parameter 'capacity')");
  ExpectRefusal<std::invalid_argument>([] { CircularBuffer<int>(2, {1, 2, 3}); },
                                       "Too many items to fit circular buffer (Parameter 'items')");

  CircularBuffer<int> empty(2);
  ExpectRefusal<std::logic_error>([&] { empty.Front(); }, "Cannot access an empty buffer.");
  ExpectRefusal<std::logic_error>([&] { empty.Back(); }, "Cannot access an empty buffer.");
  ExpectRefusal<std::logic_error>([&] { empty.PopBack(); }, "Cannot take elements from an empty buffer.");
  ExpectRefusal<std::logic_error>([&] { empty.PopFront(); }, "Cannot take elements from an empty buffer.");
  // Indexing an empty buffer is an out_of_range with its own text, while Front and Back raise a
  // logic_error.
  ExpectRefusal<std::out_of_range>([&] { empty[0]; }, "Cannot access index 0. Buffer is empty");

  CircularBuffer<int> two(3, {1, 2});
  ExpectRefusal<std::out_of_range>([&] { two[2]; }, "Cannot access index 2. Buffer size is 2");
  // The index is signed, so -1 is reported as it was given and not as a huge unsigned number.
  ExpectRefusal<std::out_of_range>([&] { two[-1]; }, "Cannot access index -1. Buffer size is 2");
  EXPECT_EQ(two.ToArray(), (std::vector<int>{1, 2})) << "refusals change nothing";
}

}  // namespace
}  // namespace hopscape
