#pragma once
// AllocationCounter: counts the calls of the global operator new and operator delete made on the
// current thread while a counter is alive. The test binary replaces those operators once
// (AllocationCounter.cpp); they forward to malloc and free, so AddressSanitizer builds still see
// every block, and they only count while some counter on the thread is alive. Counters nest.
//
//   testing::AllocationCounter counter;
//   StartSomething();
//   EXPECT_EQ(counter.Allocations(), 0u);

#include <cstddef>

namespace hopscape::testing {

class AllocationCounter {
 public:
  /// Starts counting on this thread.
  AllocationCounter();
  /// Stops counting (an outer counter goes on).
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  /// Calls of operator new (any form) on this thread since this counter started.
  std::size_t Allocations() const;
  /// Calls of operator delete (any form, null pointers included) since this counter started.
  std::size_t Deallocations() const;

 private:
  std::size_t _allocationsAtStart;
  std::size_t _deallocationsAtStart;
};

}  // namespace hopscape::testing
