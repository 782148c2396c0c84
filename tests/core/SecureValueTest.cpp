/*
 * Checks that SecureInt and SecureFloat return exactly what was stored, keep it unreadable in
 * their raw bytes, and notice when those bytes change from outside. The tampering tests flip bits
 * through FlipBit and then read or write, since the change is looked for during such an access.
 * Once set, the mark has to survive later writes.
 */
#include "core/SecureValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/engine/Random.h"

namespace hopscape {
namespace {

// FlipBit and BytesOf copy holders with memcpy, which is defined only for trivially copyable
// types.
static_assert(std::is_trivially_copyable_v<SecureInt> && std::is_trivially_copyable_v<SecureFloat>);

// What a memory editor does: change one bit of the holder's bytes behind its back.
template <class H>
void FlipBit(H& holder, std::size_t byte, int bit) {
  std::array<unsigned char, sizeof(H)> raw;
  std::memcpy(raw.data(), &holder, sizeof(H));
  raw[byte] ^= static_cast<unsigned char>(1u << bit);
  std::memcpy(&holder, raw.data(), sizeof(H));
}

template <class H>
std::array<unsigned char, sizeof(H)> BytesOf(const H& holder) {
  std::array<unsigned char, sizeof(H)> raw;
  std::memcpy(raw.data(), &holder, sizeof(H));
  return raw;
}

TEST(SecureValue, HoldsEveryValueBitForBit) {
  for (const std::int32_t v : {0, 1, -1, 123456789, INT32_MIN, INT32_MAX}) {
    SecureInt held(v);
    EXPECT_EQ(held.Value(), v);
    held = v ^ 0x5555;
    EXPECT_EQ(held.Value(), v ^ 0x5555);
    EXPECT_FALSE(held.WasTampered());
  }
  const float floats[] = {0.0f, -0.0f, 59.99f, -1e30f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (const float f : floats) {
    SecureFloat held(f);
    // Bits are compared because == would call -0.0f equal to 0.0f and NaN unequal to itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(held.Value()), std::bit_cast<std::uint32_t>(f)) << f;
    EXPECT_FALSE(held.WasTampered());
  }
  EXPECT_EQ(SecureInt().Value(), 0);
}

TEST(SecureValue, StoredBytesHideTheValueBehindAKeyOfTheirOwn) {
  const std::int32_t v = 0x12345678;
  const SecureInt a(v), b(v);
  const auto bytesA = BytesOf(a);
  const auto plain = BytesOf(v);
  // Searches at every offset, not only at the start of the holder.
  EXPECT_EQ(std::search(bytesA.begin(), bytesA.end(), plain.begin(), plain.end()), bytesA.end())
      << "the plain value is findable in memory";
  EXPECT_NE(bytesA, BytesOf(b)) << "two holders of one value share a key";
}

template <class H, class V>
void ExpectEveryBitFlipSeen(V value) {
  for (std::size_t byte = 0; byte < sizeof(H); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      // A new holder for each flip, since a mark left by an earlier flip would hide a miss. The
      // loop runs over sizeof(H), so a byte the check does not cover, padding included, fails the
      // test.
      H held(value);
      FlipBit(held, byte, bit);
      (void)held.Value();
      EXPECT_TRUE(held.WasTampered()) << "byte " << byte << " bit " << bit;
    }
  }
}

TEST(SecureValue, AnyChangedBitIsSeenOnTheNextRead) {
  ExpectEveryBitFlipSeen<SecureInt>(std::int32_t{1234567});
  ExpectEveryBitFlipSeen<SecureFloat>(42.5f);
}

TEST(SecureValue, TamperingStaysSeenAndWritesNoticeItToo) {
  SecureInt read(300);
  FlipBit(read, 0, 3);
  (void)read.Value();
  ASSERT_TRUE(read.WasTampered());
  read = 5;
  EXPECT_EQ(read.Value(), 5);
  EXPECT_TRUE(read.WasTampered()) << "a fresh write must not clear the mark";

  SecureFloat written(10.0f);
  // Byte 9 must lie inside the holder, as FlipBit does no range check. The write has to check the
  // old bytes before replacing them, or the change would be lost unseen.
  FlipBit(written, 9, 0);
  written = 3.0f;  // no read in between
  EXPECT_TRUE(written.WasTampered());
}

TEST(SecureValue, SubtractsInEveryOrder) {
  const SecureInt a(10), b(3);
  EXPECT_EQ(a - b, 7);
  EXPECT_EQ(20 - a, 10);
  EXPECT_EQ(a - 4, 6);
  EXPECT_EQ(SecureInt(INT32_MIN) - 1, INT32_MAX) << "wraps like the rest of the 32-bit arithmetic";

  const SecureFloat t(2.5f), u(1.0f);
  EXPECT_EQ(t - u, 1.5f);
  EXPECT_EQ(60.0f - t, 57.5f);
  EXPECT_EQ(t - 0.5f, 2.0f);
}

TEST(SecureValue, IsZeroOnlyForExactZero) {
  EXPECT_TRUE(SecureFloat(0.0f).IsZero());
  EXPECT_TRUE(SecureFloat(-0.0f).IsZero());
  // The smallest positive float still counts as non-zero, so no tolerance is applied.
  EXPECT_FALSE(SecureFloat(std::numeric_limits<float>::denorm_min()).IsZero());
  EXPECT_FALSE(SecureFloat(std::nanf("")).IsZero());
}

TEST(SecureValue, KeysNeverDrawFromTheEngineRandomSource) {
  EngineRandom::Seed(7);
  const float expected = EngineRandom::Value();
  EngineRandom::Seed(7);
  SecureFloat timer(30.0f);
  for (int i = 0; i < 10; ++i) timer = timer.Value() - 0.5f;
  SecureInt score(0);
  // Still the first value after the seed: keys drawn from this source would shift the seeded
  // sequence.
  EXPECT_EQ(EngineRandom::Value(), expected);
}

}  // namespace
}  // namespace hopscape
