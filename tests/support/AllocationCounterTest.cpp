/*
 * Checks the counter against known allocations, first with nested counters on one thread, then
 * with a second thread allocating meanwhile.
 */
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace hopscape::testing {
namespace {

TEST(AllocationCounter, CountsNewAndDeleteWhileAliveAndNests) {
  auto before = std::make_unique<int>(1);  // made before any counter: not counted
  AllocationCounter outer;
  {
    AllocationCounter inner;
    auto block = std::make_unique<int[]>(4);
    std::vector<double> grows;
    grows.reserve(8);
    EXPECT_EQ(inner.Allocations(), 2u);
    EXPECT_EQ(inner.Deallocations(), 0u);
  }
  EXPECT_EQ(outer.Allocations(), 2u);
  // The vector and the array are freed at the inner brace, while both counters are still alive.
  EXPECT_EQ(outer.Deallocations(), 2u);
  before.reset();
  EXPECT_EQ(outer.Deallocations(), 3u);
}

TEST(AllocationCounter, IgnoresOtherThreads) {
  std::atomic<bool> go{false};
  std::atomic<bool> done{false};
  // Created before the counter because starting a thread may allocate here; the flag holds back
  // the worker's own allocation until counting has begun.
  std::thread worker([&] {
    while (!go) std::this_thread::yield();
    auto mine = std::make_unique<long>(3);
    done = true;
  });
  {
    AllocationCounter counter;
    go = true;
    while (!done) std::this_thread::yield();
    EXPECT_EQ(counter.Allocations(), 0u);
  }
  worker.join();
}

}  // namespace
}  // namespace hopscape::testing
