/*
 * Turns progress into an eased share in two separate ways. Named eases are stateless: EaseAt pins
 * both ends, then picks a closed formula, leaning on small helpers for powers and bounces. A
 * keyframed curve does its preparation once, when constructed: Resolve sorts the keys and fills in
 * missing tangents. Evaluate then only reads them, finding the two keys around the time and
 * blending between them, so it depends on that sorted, resolved state.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/MathConstants.h"

namespace hopscape {

namespace {

// Four parabolas that meet at 1. Because n equals d * d, the first reaches n / (d * d) = 1 at t =
// 1/d; the second dips to 0.75 at 1.5/d and is back at 1 at 2/d. Changing either constant alone
// breaks the joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In/Out/InOut of t^n, by multiplication: these run for thousands of tweens a frame.
float Power(float t, int n) {
  float p = t;
  for (int i = 1; i < n; ++i) p *= t;
  return p;
}
float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
// Both halves meet at 0.5: for n = 3, the first gives 4 * 0.125 and the second 1 - 1/2.
float InOutPower(float t, int n) {
  return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

}  // namespace

// NaN progress also yields 0, because the first test is written as a negation.
float EaseAt(Ease ease, float t) {
  // Pinning the ends keeps end values exact whatever rounding the formulas do near them.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;

    case Ease::InSine: return 1 - std::cos(t * PI / 2);
    case Ease::OutSine: return std::sin(t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;

    // The quadratic forms are written out: they are the common ones and cost a multiply.
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;

    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);

    // Near t = 0 this gives about 2^-10, not 0; only the pin above makes the start exact.
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;

    // The max stops rounding from handing sqrt a negative number, which would return NaN.
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                      : (std::sqrt(std::max(0.0f, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;

    // Negative until t is about 0.63, lowest near -0.1 at t = 0.42.
    case Ease::InBack: {
      constexpr float c3 = BACK_OVERSHOOT + 1;
      return c3 * t * t * t - BACK_OVERSHOOT * t * t;
    }
    case Ease::OutBack: {
      constexpr float c3 = BACK_OVERSHOOT + 1;
      const float u = t - 1;
      return 1 + c3 * u * u * u + BACK_OVERSHOOT * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c2 = BACK_OVERSHOOT * 1.525f;
      return t < 0.5f ? (2 * t) * (2 * t) * ((c2 + 1) * 2 * t - c2) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }

    // The 10.75 shift puts the sine at -1 when t = 1, so the negated product ends at 1.
    case Ease::InElastic: {
      constexpr float c4 = 2 * PI / 3;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    }
    case Ease::OutElastic: {
      constexpr float c4 = 2 * PI / 3;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::InOutElastic: {
      constexpr float c5 = 2 * PI / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    }

    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;

    case Ease::Spring: {
      // A sine whose frequency rises as its amplitude dies away, on top of the straight path.
      const float u = 1 - t;
      // The pins keep u above 0 here; a negative base with a fractional exponent would give NaN.
      return (std::sin(t * PI * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1 + 1.2f * u);
    }
  }
  return t;
}

EaseCurve::EaseCurve(std::initializer_list<Key> keys) : _keys(keys) { Resolve(); }

EaseCurve::EaseCurve(std::vector<Key> keys) : _keys(std::move(keys)) { Resolve(); }

void EaseCurve::Resolve() {
  // Stability matters: among keys of equal time, the first given ends the piece before the step
  // and the last begins the piece after it.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
  const std::size_t n = _keys.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Flat at the ends and beside a step (a neighbour at the same time), so nothing overshoots there.
    float smooth = 0;
    // The strict time comparisons also keep the divisor above zero.
    if (i > 0 && i + 1 < n && _keys[i - 1].Time < _keys[i].Time && _keys[i].Time < _keys[i + 1].Time)
      smooth = (_keys[i + 1].Value - _keys[i - 1].Value) / (_keys[i + 1].Time - _keys[i - 1].Time);
    // NaN compares unequal even to itself, so isnan is needed to spot AUTO_TANGENT. Each side is
    // filled separately, leaving given slopes alone.
    if (std::isnan(_keys[i].InTangent)) _keys[i].InTangent = smooth;
    if (std::isnan(_keys[i].OutTangent)) _keys[i].OutTangent = smooth;
  }
}

float EaseCurve::Evaluate(float t) const {
  if (_keys.empty()) return t;
  if (t <= _keys.front().Time) return _keys.front().Value;
  if (t >= _keys.back().Time) return _keys.back().Value;
  // First key after t; t lies strictly inside the keys' range, so both neighbours exist.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float time, const Key& k) { return time < k.Time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.Time - a.Time;
  if (span <= 0) return b.Value;
  const float s = (t - a.Time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs 0 to 1, hence the factor span. With keys (0,
  // 0) and (1, 1) and flat tangents, t = 0.25 gives h01 = 0.15625.
  return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}

}  // namespace hopscape
