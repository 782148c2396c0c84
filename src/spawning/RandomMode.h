#pragma once
// RandomMode: the random draw behind the waves: values spread around a centre, most of them
// close to it, from the engine's random source.

namespace hopscape {

class RandomMode {
 public:
  /// The hardest formation difficulty.
  static constexpr int MAX_DIFFICULTY = 6;

  /// center + p x radius clamped to [min, max], where p = u1 x u2 with u1, u2 uniform in
  /// [0, 1], negated when a third uniform draw exceeds 0.5. The product of two uniforms piles
  /// up near 0, so results cluster at `center`. Raises std::invalid_argument when min > max or an
  /// argument is not a number. Main thread only.
  static float BellCurveRandom(float min, float max, float center, float radius);
};

}  // namespace hopscape
