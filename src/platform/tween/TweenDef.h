#pragma once
// TweenDef: everything a tween is started with, filled in by the helpers of Tweens.h and handed
// to TweenEngine::Start. A new helper for another property (a UI element's anchored position, an
// audio source's volume) needs no def of its own: it calls Tweens::Value with a getter and a
// setter. Fill a def directly only for a motion that Tweens.h does not offer.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace hopscape {

class Object;

/// Up to four floats: a float in x, a vector in x, y, z, a colour as r, g, b, a.
struct TweenValue {
  float x = 0, y = 0, z = 0, w = 0;

  TweenValue() = default;
  TweenValue(float v) : x(v) {}                                   // NOLINT: implicit by design
  TweenValue(Vector2 v) : x(v.x), y(v.y) {}                       // NOLINT
  TweenValue(Vector3 v) : x(v.x), y(v.y), z(v.z) {}               // NOLINT
  TweenValue(const Color& c) : x(c.r), y(c.g), z(c.b), w(c.a) {}  // NOLINT

  Vector2 AsVector2() const { return {x, y}; }
  Vector3 AsVector3() const { return {x, y, z}; }
  Color AsColor() const { return {x, y, z, w}; }
  friend bool operator==(const TweenValue&, const TweenValue&) = default;
};

/// Reads and writes a tween's value on its target (see Tweens::Value).
using TweenGetter = TweenValue (*)(Object& target);
using TweenSetter = void (*)(Object& target, const TweenValue& value);

/// Where the value lives.
enum class TweenProperty : std::uint8_t {
  Position,          ///< world position of the target GameObject's transform
  LocalPosition,     ///< its local position
  LocalScale,        ///< its local scale
  EulerAngles,       ///< its world rotation as Euler angles, degrees
  LocalEulerAngles,  ///< its local rotation as Euler angles, degrees
  MaterialFloat,     ///< the float named MaterialProperty of the target Material
  MaterialColor,     ///< the colour named MaterialProperty of the target Material
  Custom,            ///< through Getter and Setter
};

/// How the value moves.
enum class TweenMotion : std::uint8_t {
  Lerp,   ///< from the start value to To
  Path,   ///< along the Catmull-Rom spline through Points
  Shake,  ///< random offsets of at most To (per axis) around the start value, shrinking to zero
  Punch,  ///< a swing towards start + To and back, shrinking to zero
};

/// How rotations reach their end angles.
enum class RotateMode : std::uint8_t {
  Shortest,   ///< each angle the short way round (at most 180 degrees)
  FullTurns,  ///< the angles exactly as given: from 0 to 360 is one full turn
};

struct TweenDef {
  /// The object written; its destruction ends the tween silently. Transform tweens name the
  /// transform's GameObject. Required.
  Object* Target = nullptr;
  /// The kind, for the rule that a new tween stops the running one of its kind on its target.
  TweenKind Kind = TweenKind::Float;
  TweenProperty Property = TweenProperty::Custom;
  TweenMotion Motion = TweenMotion::Lerp;
  /// Tells apart properties of one kind on one target (custom tweens: their setter does this).
  std::uintptr_t Channel = 0;
  /// End value (Lerp), largest offset per axis (Shake), or swing (Punch).
  TweenValue To;
  /// Seconds of one loop; negative counts as 0 (the tween completes as soon as it starts).
  float Duration = 0;
  Ease EaseType = DEFAULT_EASE;

  /// Custom property: reads the start value (called once, at the start) and writes each frame.
  TweenGetter Getter = nullptr;
  TweenSetter Setter = nullptr;
  /// Material properties: the name (copied).
  std::string_view MaterialProperty;
  /// Path motion: the world points to pass through (copied).
  std::span<const Vector3> Points;
  /// Path motion: put the position the target has at the start in front of Points.
  bool PathFromCurrent = false;
  /// Shake: changes of direction over the whole tween; punch: half swings. At least 1.
  int Vibrato = 10;
  /// Rotations: how the end angles are reached.
  RotateMode Rotate = RotateMode::Shortest;
  /// Rotations: keep x and y as they are at the start and turn about z only.
  bool ZOnly = false;
};

}  // namespace hopscape
