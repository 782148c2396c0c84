#pragma once
// Eases: how a tween's progress (0 at its start, 1 at its end) maps to the share of the way from
// its start value to its end value. The named eases are the usual closed forms; Back and Elastic
// overshoot (their values leave [0, 1] on the way), Bounce touches 1 several times. An EaseCurve is
// a designer's keyframed shape for what the named ones cannot express.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

namespace hopscape {

/// The named eases. Every one maps 0 to 0 and 1 to 1.
enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Spring,  ///< overshoots and settles like a released spring (portals popping in, gem slots)
};

/// Number of named eases (tests walk all of them).
inline constexpr int EASE_COUNT = static_cast<int>(Ease::Spring) + 1;

/// How far Back eases pull away before (In) or past (Out) the ends.
inline constexpr float BACK_OVERSHOOT = 1.70158f;

/// The eased share of the way at progress `t`, clamped to 0..1 (so the ends are exact).
float EaseAt(Ease ease, float t);

/// A keyframed ease: keys of (time, value) joined by cubic Hermite pieces. Progress t is read as
/// the curve's time, so keys usually run from time 0 to time 1; before the first key the curve holds
/// the first value, after the last key the last value. A key without tangents gets a smooth one:
/// the slope between its neighbours, and flat at the two ends and beside a step.
class EaseCurve {
 public:
  /// Marks a tangent the curve works out itself.
  static constexpr float AUTO_TANGENT = std::numeric_limits<float>::quiet_NaN();

  struct Key {
    float Time = 0;                  /// progress at which the curve passes through Value
    float Value = 0;                 /// share of the way (0 = start value, 1 = end value)
    float InTangent = AUTO_TANGENT;   /// slope arriving at the key (value per unit of time)
    float OutTangent = AUTO_TANGENT;  /// slope leaving the key
  };

  /// An empty curve; it evaluates as Linear.
  EaseCurve() = default;
  /// A curve through `keys` (sorted by time here; keys of equal time make a step).
  EaseCurve(std::initializer_list<Key> keys);
  explicit EaseCurve(std::vector<Key> keys);

  /// The curve's value at `t`.
  float Evaluate(float t) const;
  /// The keys in time order, with every automatic tangent resolved.
  const std::vector<Key>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }

 private:
  void Resolve();
  std::vector<Key> _keys;
};

}  // namespace hopscape
