#include "platform/engine/Random.h"

#include <cmath>

namespace hopscape {

namespace {
constexpr std::uint64_t PCG_MULTIPLIER = 6364136223846793005ULL;
// Any odd increment selects a stream; the engine keeps to one so that a seed alone names a run.
constexpr std::uint64_t ENGINE_STREAM = 0x5eedULL;

Pcg32& Source() {
  static Pcg32 source(EngineRandom::DEFAULT_SEED, ENGINE_STREAM);
  return source;
}
}  // namespace

Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) : _increment((stream << 1u) | 1u) {
  // The reference seeding: step once from zero, add the seed, step again.
  Next();
  _state += seed;
  Next();
}

std::uint32_t Pcg32::Next() {
  const std::uint64_t old = _state;
  _state = old * PCG_MULTIPLIER + _increment;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
  if (bound == 0) return 0;
  // Reject the low values that would make some residues one draw more likely than others.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t r = Next();
    if (r >= threshold) return r % bound;
  }
}

void EngineRandom::Seed(std::uint64_t seed) { Source() = Pcg32(seed, ENGINE_STREAM); }

float EngineRandom::Value() {
  // 24 bits are exactly representable in a float; dividing by 2^24 - 1 reaches 1 itself.
  constexpr float TOP = 16777215.0f;
  return static_cast<float>(Source().Next() >> 8u) / TOP;
}

int EngineRandom::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The width may exceed INT_MAX; it always fits 32 unsigned bits.
  const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Source().Below(width));
}

float EngineRandom::Range(float min, float max) {
  // std::lerp is exact at both ends and monotonic, so the result never leaves [min, max].
  return std::lerp(min, max, Value());
}

}  // namespace hopscape
