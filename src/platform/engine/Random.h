#pragma once
// The engine's global uniform random source. Gameplay variety (random catalog items, generated
// names, which way an accessory flies) draws from it; it is seedable and starts from a fixed seed
// so that a headless run replays the same way every time. Cross-device results never use it: those
// come from the seeded `Rndm`.

#include <cstdint>

namespace hopscape {

/// PCG32 (XSH-RR, 64-bit state): a small, fast generator with good statistics and a published
/// reference sequence to check against.
class Pcg32 {
 public:
  /// A generator positioned at `seed` on the stream `stream` (streams are independent sequences).
  Pcg32(std::uint64_t seed, std::uint64_t stream);

  /// The next 32 uniformly distributed bits.
  std::uint32_t Next();
  /// A uniform value in [0, bound) without modulo bias; 0 when `bound` is 0.
  std::uint32_t Below(std::uint32_t bound);

 private:
  std::uint64_t _state = 0;
  std::uint64_t _increment = 0;
};

/// The process-wide random source. Main thread only.
class EngineRandom {
 public:
  /// Seed in effect until the first call to Seed().
  static constexpr std::uint64_t DEFAULT_SEED = 0x686f7073636170ULL;

  /// Restarts the sequence from `seed`; the same seed always gives the same draws.
  static void Seed(std::uint64_t seed);
  /// A uniform value in [0, 1], both ends included.
  static float Value();
  /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A uniform value between `min` and `max`, both included (either order).
  static float Range(float min, float max);
};

}  // namespace hopscape
