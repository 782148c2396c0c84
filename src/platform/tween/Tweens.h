#pragma once
// Tweens: starting tweens, and stopping the tweens of a target.
//
//   Tweens::MoveLocal(knocker, offset, 0.05f).SetEase(Ease::Linear)
//       .OnComplete([this] { Tweens::MoveLocal(*_knocker, {}, 0.15f).SetEase(Ease::InQuad); });
//
// Every function starts the tween in the current world's engine (building the engine on first
// use) and returns its handle; the tween starts on the engine's next update, after its delay.
// Durations are seconds of one loop; positions are world units, angles degrees. Starting a tween
// stops the target's running tween of the same kind (TweenKind).
//
// A helper for another property is a getter and a setter handed to Value, for instance:
//
//   Tween FadeGroup(CanvasGroup& group, float alpha, float seconds) {
//     return Tweens::Value(group, [](CanvasGroup& g) { return g.Alpha(); },
//                          [](CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha, seconds);
//   }
//
// Getters and setters are captureless lambdas (or empty function objects): they cost no storage,
// and the setter names the property for the kind rule, so two helpers never stop each other.

#include <span>
#include <string_view>
#include <type_traits>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDef.h"

namespace hopscape {

class Material;
class Transform;

/// Where a path tween begins.
enum class PathStart : std::uint8_t {
  FirstPoint,       ///< at the first of the given points
  CurrentPosition,  ///< at the target's position when the tween starts, then through the points
};

namespace detail {

template <class V>
V FromTweenValue(const TweenValue& v) {
  if constexpr (std::is_same_v<V, float>) {
    return v.x;
  } else if constexpr (std::is_same_v<V, Vector2>) {
    return v.AsVector2();
  } else if constexpr (std::is_same_v<V, Vector3>) {
    return v.AsVector3();
  } else {
    static_assert(std::is_same_v<V, Color>, "tweened values are float, Vector2, Vector3 or Color");
    return v.AsColor();
  }
}

template <class T, class V, class Get>
TweenValue GetThunk(Object& target) {
  return TweenValue(static_cast<V>(Get{}(static_cast<T&>(target))));
}

template <class T, class V, class Set>
void SetThunk(Object& target, const TweenValue& value) {
  Set{}(static_cast<T&>(target), FromTweenValue<V>(value));
}

template <class T, class Get, class Set>
constexpr void CheckAccessors() {
  static_assert(std::is_base_of_v<Object, T>, "the target of a tween is an engine object");
  static_assert(std::is_empty_v<Get> && std::is_default_constructible_v<Get> && std::is_empty_v<Set> &&
                    std::is_default_constructible_v<Set>,
                "getters and setters are captureless lambdas or empty function objects");
}

/// Starts a tween through a getter and setter (the common part of Value and ShakeValue).
TweenId StartCustom(Object& target, TweenKind kind, TweenMotion motion, TweenGetter get, TweenSetter set,
                    const TweenValue& to, float seconds, int vibrato);

template <class V>
constexpr TweenKind KindOf() {
  if constexpr (std::is_same_v<V, float>) return TweenKind::Float;
  else if constexpr (std::is_same_v<V, Color>) return TweenKind::Color;
  else return TweenKind::Vector;
}

template <class V, class T, class Get, class Set>
Tween ValueTween(T& target, V to, float seconds) {
  CheckAccessors<T, Get, Set>();
  return Tween(StartCustom(target, KindOf<V>(), TweenMotion::Lerp, &GetThunk<T, V, Get>, &SetThunk<T, V, Set>, to,
                           seconds, 1));
}

}  // namespace detail

namespace Tweens {

/// World position of `transform` to `to`.
Tween Move(Transform& transform, Vector3 to, float seconds);
/// Local position of `transform` to `to`.
Tween MoveLocal(Transform& transform, Vector3 to, float seconds);
/// Local scale of `transform` to `to` (a number: the same on every axis).
Tween Scale(Transform& transform, Vector3 to, float seconds);
Tween Scale(Transform& transform, float to, float seconds);
/// World rotation of `transform` to the Euler angles `toDegrees`.
Tween Rotate(Transform& transform, Vector3 toDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
/// Local rotation of `transform` to the Euler angles `toDegrees`.
Tween RotateLocal(Transform& transform, Vector3 toDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
/// Turns `transform` about the view axis (world z) to `toDegrees`, keeping its other angles.
Tween RotateZ(Transform& transform, float toDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
/// World position of `transform` along the Catmull-Rom spline through the world `points`
/// (copied); equal time per stretch between points, so speed follows their spacing.
Tween MovePath(Transform& transform, std::span<const Vector3> points, float seconds,
               PathStart start = PathStart::FirstPoint);
/// Shakes the world position of `transform` around where it is at the start: `vibrato` random
/// offsets of at most `strength` per axis, shrinking to nothing, ending exactly at the start.
Tween ShakePosition(Transform& transform, float seconds, Vector3 strength, int vibrato = 10);
/// The same for the local position (a camera's shaker child shakes around its rest point).
Tween ShakeLocalPosition(Transform& transform, float seconds, Vector3 strength, int vibrato = 10);
/// Swings the local scale of `transform` towards scale + `punch` and back, `vibrato` half
/// swings shrinking to nothing, ending exactly at the start scale.
Tween PunchScale(Transform& transform, Vector3 punch, float seconds, int vibrato = 10);
/// The float property `property` of `material` to `to`.
Tween MaterialFloat(Material& material, std::string_view property, float to, float seconds);
/// The colour property `property` of `material` to `to`.
Tween MaterialColor(Material& material, std::string_view property, Color to, float seconds);

/// A value of `target` through `get` (called once, at the start) and `set` (each frame), to `to`.
/// The overload follows the type of `to`; the getter returns, and the setter takes, that type.
template <class T, class Get, class Set>
Tween Value(T& target, Get, Set, float to, float seconds) {
  return detail::ValueTween<float, T, Get, Set>(target, to, seconds);
}
template <class T, class Get, class Set>
Tween Value(T& target, Get, Set, Vector2 to, float seconds) {
  return detail::ValueTween<Vector2, T, Get, Set>(target, to, seconds);
}
template <class T, class Get, class Set>
Tween Value(T& target, Get, Set, Vector3 to, float seconds) {
  return detail::ValueTween<Vector3, T, Get, Set>(target, to, seconds);
}
template <class T, class Get, class Set>
Tween Value(T& target, Get, Set, Color to, float seconds) {
  return detail::ValueTween<Color, T, Get, Set>(target, to, seconds);
}

/// Shakes a Vector2 or Vector3 value of `target` (the getter's type) as ShakePosition does.
template <class T, class Get, class Set>
Tween ShakeValue(T& target, Get, Set, float seconds, Vector3 strength, int vibrato = 10) {
  detail::CheckAccessors<T, Get, Set>();
  using V = std::decay_t<std::invoke_result_t<Get, T&>>;
  static_assert(std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3>, "shakes move vectors");
  return Tween(detail::StartCustom(target, TweenKind::Shake, TweenMotion::Shake, &detail::GetThunk<T, V, Get>,
                                   &detail::SetThunk<T, V, Set>, strength, seconds, vibrato));
}

/// Kills every tween of `target` (see TweenEngine::KillTweensOf); a transform's tweens are
/// those of its GameObject. Does nothing when no engine exists.
void KillTweensOf(Object& target, bool complete = false);
void KillTweensOf(Transform& transform, bool complete = false);
/// Kills the tweens of one kind of `target` (a camera's path and position tweens, not its zoom).
void KillTweensOf(Object& target, TweenKind kind, bool complete = false);
void KillTweensOf(Transform& transform, TweenKind kind, bool complete = false);
/// True while `target` has an active tween.
bool IsTweening(const Object& target);

}  // namespace Tweens

}  // namespace hopscape
