#include "core/Rndm.h"

namespace hopscape {

std::int32_t Rndm::Next() {
  // Shifts and xors run on the unsigned bits so that nothing overflows a signed value; the right
  // shift alone runs on the signed value, where C++20 defines it to copy the sign bit.
  auto x = static_cast<std::uint32_t>(_currentSeed);
  x ^= x << 13;
  x ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(x) >> 17);
  x ^= x << 5;
  _currentSeed = static_cast<std::int32_t>(x);
  return _currentSeed;
}

std::size_t Rndm::IndexFor(std::size_t length) {
  if (length == 0) throw std::invalid_argument("Cannot pick an index from an empty list.");
  // -2^31 has no 32-bit absolute value; it stands for 2^31 here (taken in 64 bits), so its index
  // is 2^31 modulo the length like any other value's. (The step above never returns it, since its
  // middle xor clears the sign bit, but the index must not depend on that.)
  const std::int64_t value = Next();
  const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
  return static_cast<std::size_t>(magnitude % length);
}

}  // namespace hopscape
