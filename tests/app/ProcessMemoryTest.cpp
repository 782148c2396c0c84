/*
 * Checks the parsing of a status text, then the process's own current and peak resident memory,
 * using a block large enough to stand out from other allocations.
 */
#include "app/ProcessMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstring>

namespace hopscape {
namespace {

TEST(ProcessMemory, ReadsTheNamedLineOfAStatusText) {
  constexpr std::string_view status =
      "Name:\thopscape\nVmPeak:\t  900000 kB\nVmHWM:\t  204800 kB\nVmRSS:\t   10240 kB\nVmRSSx:\t 1 kB\n";
  EXPECT_EQ(StatusBytes(status, "VmHWM"), 204800.0 * 1024);
  // The name must match whole, so VmRSSx is not taken for VmRSS. The figure is in kB of 1024
  // bytes, and a missing line or a missing number gives no value.
  EXPECT_EQ(StatusBytes(status, "VmRSS"), 10240.0 * 1024);
  EXPECT_EQ(StatusBytes(status, "VmSwap"), std::nullopt);
  EXPECT_EQ(StatusBytes("VmHWM:\tlots kB\n", "VmHWM"), std::nullopt);
}

TEST(ProcessMemory, ThePeakRemembersMemoryGivenBack) {
  constexpr std::size_t bytes = 96u << 20;
  const double before = PeakResidentBytes().value_or(0);
  ASSERT_GT(before, 0);
  {
    // Mapped and unmapped directly, so no allocator keeps it; touched, so it is resident.
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, bytes);
    EXPECT_GE(ResidentBytes().value_or(0), static_cast<double>(bytes));
    ::munmap(block, bytes);
  }
  const double peak = PeakResidentBytes().value_or(0);
  EXPECT_GE(peak, static_cast<double>(bytes));
  // The block is gone from the current figure but not from the peak. Asking for half its 96 MiB
  // leaves room for other memory changing meanwhile.
  EXPECT_GT(peak, ResidentBytes().value_or(0) + static_cast<double>(bytes) / 2);
}

}  // namespace
}  // namespace hopscape
