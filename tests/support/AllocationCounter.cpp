// Replaces the global allocation operators for the whole test binary; see AllocationCounter.h.

#include "support/AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Sends the replaced global new and delete forms through a few helpers that bump tallies kept per
// thread, and lets AllocationCounter read them as differences. The tallies move only while the
// thread has a live counter and are never reset, so nested counters can share them, each
// subtracting its own starting snapshot. A counter has to be read and destroyed on the thread that
// made it, since each of its methods uses the calling thread's tallies.
struct ThreadCounts {
  std::size_t Allocations = 0;
  std::size_t Deallocations = 0;
  int Counters = 0;
};

// Constant-initialised, so reaching it from operator new never allocates or runs a constructor.
constinit thread_local ThreadCounts t_counts;

void* Allocate(std::size_t size) noexcept {
  if (t_counts.Counters > 0) ++t_counts.Allocations;
  // malloc(0) may return null, which OrThrow would take for exhausted memory, so an empty request
  // asks for one byte.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  if (t_counts.Counters > 0) ++t_counts.Allocations;
  void* block = nullptr;
  // posix_memalign rejects alignments below the size of a pointer: with 8-byte pointers a request
  // for 4 is raised to 8, while 64 stays 64.
  const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  return ::posix_memalign(&block, align, size == 0 ? 1 : size) == 0 ? block : nullptr;
}

void Release(void* block) noexcept {
  if (t_counts.Counters > 0) ++t_counts.Deallocations;
  // free accepts blocks from both malloc and posix_memalign, so the aligned and plain deletes can
  // share this path.
  std::free(block);
}

// Used by the throwing forms only; the nothrow forms hand the null straight to their caller.
void* OrThrow(void* block) {
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }

namespace hopscape::testing {

AllocationCounter::AllocationCounter()
    : _allocationsAtStart(t_counts.Allocations), _deallocationsAtStart(t_counts.Deallocations) {
  ++t_counts.Counters;
}

AllocationCounter::~AllocationCounter() { --t_counts.Counters; }

// If the tally stood at 5 when this counter started and is 7 now, the result is 2.
std::size_t AllocationCounter::Allocations() const { return t_counts.Allocations - _allocationsAtStart; }

std::size_t AllocationCounter::Deallocations() const { return t_counts.Deallocations - _deallocationsAtStart; }

}  // namespace hopscape::testing
