#include "core/SecureValue.h"

#include <atomic>
#include <random>

namespace hopscape {

namespace {
constexpr std::uint64_t Golden = 0x9E3779B97F4A7C15ULL;

// The splitmix64 finaliser: a bijection on 64 bits that spreads every input bit over the output.
constexpr std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// A splitmix64 sequence started once per process from the system's entropy. The counter is atomic
// so holders may be made on any thread.
std::uint64_t NextKey() {
  static const std::uint64_t origin = [] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }();
  static std::atomic<std::uint64_t> drawn{0};
  for (;;) {
    const std::uint64_t key = Mix(origin + Golden * (drawn.fetch_add(1, std::memory_order_relaxed) + 1));
    // A key with a zero low half would store the value in plain sight.
    if (static_cast<std::uint32_t>(key) != 0) return key;
  }
}

// The check depends on both halves of the key: changing either the masked word or the key alone
// always changes it (the argument of the bijection Mix changes), so a single edited field is
// never missed.
std::uint64_t Check(std::uint32_t bits, std::uint64_t key) {
  const std::uint64_t spread = (static_cast<std::uint64_t>(bits) << 32) | bits;
  return Mix(key ^ spread);
}
}  // namespace

void SecureBits::Store(std::uint32_t bits) {
  _key = NextKey();
  _masked = static_cast<std::uint64_t>(bits) ^ _key;
  _check = Check(bits, _key);
}

bool SecureBits::Consistent(std::uint32_t* bits) const {
  const std::uint64_t plain = _masked ^ _key;
  *bits = static_cast<std::uint32_t>(plain);
  // The high half of the plain word is zero by construction.
  return (plain >> 32) == 0 && Check(*bits, _key) == _check;
}

std::uint32_t SecureBits::Read() const {
  std::uint32_t bits = 0;
  if (!Consistent(&bits)) _tampered = 1;
  return bits;
}

void SecureBits::Write(std::uint32_t bits) {
  std::uint32_t old = 0;
  if (!Consistent(&old)) _tampered = 1;
  Store(bits);
}

}  // namespace hopscape
