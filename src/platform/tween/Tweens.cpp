/*
 * Turns each request into a filled TweenDef and hands it to the current world's TweenEngine, whose
 * returned id is wrapped in the Tween handle the caller gets. The local builders set the fields a
 * family of tweens has in common, and the public functions add what is particular to one tween
 * before starting it. Tweens through a getter and setter reach the engine by detail::StartCustom,
 * which the header's templates call. Stopping and querying look the engine up with Find rather
 * than Current, so they do nothing when there is no engine.
 */
#include "platform/tween/Tweens.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenEngine.h"

namespace hopscape {

namespace {

TweenDef OnTransform(Transform& transform, TweenKind kind, TweenProperty property, const TweenValue& to, float seconds) {
  TweenDef def;
  // The tween is filed under the GameObject, not the transform. KillTweensOf(Transform&) makes the
  // same step, and the two must stay in agreement or a transform's tweens could no longer be
  // stopped through it.
  def.Target = &transform.GetGameObject();
  def.Kind = kind;
  def.Property = property;
  def.To = to;
  def.Duration = seconds;
  return def;
}

Tween Start(const TweenDef& def) { return Tween(TweenEngine::Current().Start(def)); }

TweenDef Rotation(Transform& transform, TweenKind kind, TweenProperty property, Vector3 to, float seconds, RotateMode mode) {
  TweenDef def = OnTransform(transform, kind, property, to, seconds);
  def.Rotate = mode;
  return def;
}

TweenDef Shake(Transform& transform, TweenProperty property, float seconds, Vector3 strength, int vibrato) {
  // For a shake, To carries the largest offset per axis, not a place to end at.
  TweenDef def = OnTransform(transform, TweenKind::Shake, property, strength, seconds);
  def.Motion = TweenMotion::Shake;
  // World and local shakes are different properties for the kind rule.
  def.Channel = static_cast<std::uintptr_t>(property);
  def.Vibrato = vibrato;
  def.EaseType = Ease::Linear;
  return def;
}

TweenDef OnMaterial(Material& material, TweenKind kind, TweenProperty property, std::string_view name,
                    const TweenValue& to, float seconds) {
  TweenDef def;
  // The material itself is the target, so killing the tweens of an object that shows it does not
  // reach these.
  def.Target = &material;
  def.Kind = kind;
  def.Property = property;
  def.MaterialProperty = name;
  def.To = to;
  def.Duration = seconds;
  return def;
}

}  // namespace

TweenId detail::StartCustom(Object& target, TweenKind kind, TweenMotion motion, TweenGetter get, TweenSetter set,
                            const TweenValue& to, float seconds, int vibrato) {
  TweenDef def;
  def.Target = &target;
  def.Kind = kind;
  def.Property = TweenProperty::Custom;
  def.Motion = motion;
  // The setter's address tells custom properties apart, since they all share TweenProperty::Custom
  // and often the kind too. Each setter type has its own SetThunk, so an alpha helper and a volume
  // helper, both of kind Float, get different channels, while two calls of the same helper on one
  // target get the same channel.
  def.Channel = reinterpret_cast<std::uintptr_t>(set);
  def.Getter = get;
  def.Setter = set;
  def.To = to;
  def.Duration = seconds;
  def.Vibrato = vibrato;
  // Matches the easing that Shake gives to transform shakes.
  if (motion == TweenMotion::Shake) def.EaseType = Ease::Linear;
  return TweenEngine::Current().Start(def);
}

namespace Tweens {

Tween Move(Transform& transform, Vector3 to, float seconds) {
  return Start(OnTransform(transform, TweenKind::Position, TweenProperty::Position, to, seconds));
}

Tween MoveLocal(Transform& transform, Vector3 to, float seconds) {
  return Start(OnTransform(transform, TweenKind::LocalPosition, TweenProperty::LocalPosition, to, seconds));
}

Tween Scale(Transform& transform, Vector3 to, float seconds) {
  return Start(OnTransform(transform, TweenKind::Scale, TweenProperty::LocalScale, to, seconds));
}

Tween Scale(Transform& transform, float to, float seconds) { return Scale(transform, Vector3{to, to, to}, seconds); }

Tween Rotate(Transform& transform, Vector3 toDegrees, float seconds, RotateMode mode) {
  return Start(Rotation(transform, TweenKind::Rotation, TweenProperty::EulerAngles, toDegrees, seconds, mode));
}

Tween RotateLocal(Transform& transform, Vector3 toDegrees, float seconds, RotateMode mode) {
  return Start(Rotation(transform, TweenKind::LocalRotation, TweenProperty::LocalEulerAngles, toDegrees, seconds, mode));
}

Tween RotateZ(Transform& transform, float toDegrees, float seconds, RotateMode mode) {
  TweenDef def = Rotation(transform, TweenKind::Rotation, TweenProperty::EulerAngles, {0, 0, toDegrees}, seconds, mode);
  // The zeros passed for x and y are fillers. This flag makes the tween keep those angles; without
  // it the target would be an orientation with x and y at 0.
  def.ZOnly = true;
  return Start(def);
}

Tween MovePath(Transform& transform, std::span<const Vector3> points, float seconds, PathStart start) {
  // To stays empty because the points give the route. Path is a kind apart from Position although
  // both move the world position, so killing one kind leaves the other running.
  TweenDef def = OnTransform(transform, TweenKind::Path, TweenProperty::Position, {}, seconds);
  def.Motion = TweenMotion::Path;
  def.Points = points;
  def.PathFromCurrent = start == PathStart::CurrentPosition;
  return Start(def);
}

Tween ShakePosition(Transform& transform, float seconds, Vector3 strength, int vibrato) {
  return Start(Shake(transform, TweenProperty::Position, seconds, strength, vibrato));
}

Tween ShakeLocalPosition(Transform& transform, float seconds, Vector3 strength, int vibrato) {
  return Start(Shake(transform, TweenProperty::LocalPosition, seconds, strength, vibrato));
}

Tween PunchScale(Transform& transform, Vector3 punch, float seconds, int vibrato) {
  // To holds the swing relative to the starting scale: with a scale of 1 and a punch of 0.2, the
  // first swing heads for 1.2 and the tween ends at 1 again.
  TweenDef def = OnTransform(transform, TweenKind::Punch, TweenProperty::LocalScale, punch, seconds);
  def.Motion = TweenMotion::Punch;
  def.Vibrato = vibrato;
  def.EaseType = Ease::Linear;
  return Start(def);
}

Tween MaterialFloat(Material& material, std::string_view property, float to, float seconds) {
  return Start(OnMaterial(material, TweenKind::MaterialFloat, TweenProperty::MaterialFloat, property, to, seconds));
}

Tween MaterialColor(Material& material, std::string_view property, Color to, float seconds) {
  return Start(OnMaterial(material, TweenKind::MaterialColor, TweenProperty::MaterialColor, property, to, seconds));
}

void KillTweensOf(Object& target, bool complete) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->KillTweensOf(target, complete);
}

void KillTweensOf(Transform& transform, bool complete) { KillTweensOf(transform.GetGameObject(), complete); }

void KillTweensOf(Object& target, TweenKind kind, bool complete) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->KillTweensOf(target, kind, complete);
}

void KillTweensOf(Transform& transform, TweenKind kind, bool complete) {
  KillTweensOf(transform.GetGameObject(), kind, complete);
}

bool IsTweening(const Object& target) {
  const TweenEngine* engine = TweenEngine::Find();
  // Without an engine nothing can be running, so the answer is false.
  return engine && engine->IsTweening(target);
}

}  // namespace Tweens

}  // namespace hopscape
