#pragma once
// TrackingCamera: the stage's camera rig. Each frame, after every other update, it glides toward
// its target with a look-ahead in the goat's running direction, kept inside the stage bounds as
// far as the safe area allows. Between rounds it glides to a resting point (Relocate); for the
// meme interludes it zooms; and it carries the jolts of play: Shake on a shaker child, knocks on
// three Knockable children. A scene singleton of the stage.
//
// The rig's own transform is what moves; the camera, the shaker and the knockers sit below it,
// so the jolts add to the follow without disturbing it.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/physics/Bounds2D.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "round/Knockable.h"

namespace hopscape {

class TrackingCamera final : public Component, public ILateUpdate {
 public:
  /// The stage's live TrackingCamera, or null when none is awake.
  static TrackingCamera* Instance();

  // Scene values.

  /// The orthographic camera; its view size gives the look-ahead and the bounds margins.
  Ref<hopscape::Camera> Camera;
  /// The child object that shakes.
  Ref<GameObject> Shaker;
  /// Knock targets for stomps, jumps and wall turns.
  Ref<Knockable> StompKnocker;
  Ref<Knockable> JumpKnocker;
  Ref<Knockable> WallKnocker;
  /// The object whose transform is tracked, or none.
  Ref<GameObject> Target;
  /// Whether the per-frame update moves the rig toward the target.
  bool FollowTarget = false;
  /// Keep the view inside Bounds.
  bool RestrictToBounds = true;
  /// The stage's box, world units.
  Bounds2D Bounds;
  /// Look ahead of the first player in the direction it faces.
  bool UseCamOffset = true;
  /// Look-ahead as fractions of the view's world width (x) and height (y); z is unused.
  Vector3 CamScreenOffsetMultiplier{0.333f, 0, 0};
  /// Seconds the follow takes to catch up, roughly; 0 sits on the ideal position every frame.
  float SmoothTime = 0.2f;
  /// Fastest follow, world units per second.
  float MaxSpeed = 8;

  /// Shakes and knocks happen only while jostling is enabled (default true).
  bool JostlingEnabled() const { return _jostlingEnabled; }
  /// Switches shakes off or on, and sets Active of the three knockers to match.
  void SetJostlingEnabled(bool enabled);

  /// Tracks `newTarget` (null: nothing); `andFollow` sets FollowTarget.
  void SetTarget(Transform* newTarget, bool andFollow);

  /// Where the rig should be for the current target, at the rig's initial depth: the target's
  /// x and y (the rig's own without a target), plus the look-ahead when the target is the first
  /// player, clamped by RestrictCameraPosition when `restrictToWorldBounds`.
  Vector3 GetIdealCamPos(bool restrictToWorldBounds) const;
  /// `pos` with x and y kept inside Bounds so that the safe area's width and the view's height
  /// fit (a dimension of the bounds smaller than the view pins to the bounds' centre); unchanged
  /// when RestrictToBounds is off.
  Vector3 RestrictCameraPosition(Vector3 pos) const;

  /// Brings the rig to the ideal position: at once when `duration` is 0 (or less), else over
  /// `duration` seconds of game time with an ease-in-out, not following meanwhile; then calls
  /// `onRest` (after FollowTarget is back to what it was). A later Relocate or MoveTo interrupts
  /// a glide: FollowTarget is restored and its `onRest` is dropped, since it never came to rest.
  void Relocate(float duration, std::function<void()> onRest = {});
  /// Places the rig at `position` at once, with no follow momentum left.
  void MoveTo(const Vector3& position);

  /// Shakes the shaker around its parent's origin by up to `intensity` world units on every
  /// axis for `duration` seconds of real time (so it shakes on while the game is paused). Skipped
  /// while jostling is off.
  void Shake(float intensity, float duration);

  /// Logs the zoom, then after `delay` seconds moves the camera's orthographic size linearly
  /// from `startSize` to `endSize` over `duration` seconds (game time), then calls
  /// `completeCallback`.
  void Zoom(float startSize, float endSize, float delay, float duration,
            std::function<void()> completeCallback = {});
  /// Zooms from `outSize` to `inSize` over half of `duration` after `delay`, then back to
  /// `outSize` over the other half, then calls `completeCallback`.
  void ZoomInAndOut(float inSize, float outSize, float duration, float delay,
                    std::function<void()> completeCallback = {});

  /// The follow's smoothing velocity, world units per second.
  Vector3 CurrentVelocity() const { return _currentVelocity; }

  /// The follow: after every other update, so it sees where the goat ended up this frame.
  void LateUpdate() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Transform* TargetTransform() const;
  /// Ends a running Relocate glide without calling its rest callback.
  void InterruptRelocation();
  float ViewWidth() const;
  float ViewHeight() const;
  float SafeAreaWorldWidth() const;

  bool _jostlingEnabled = true;
  float _initialZ = 0;          // world z of the rig when it awoke; the camera keeps this depth
  Vector3 _currentVelocity;     // smoothing velocity, world units per second
  Tween _relocation;
  bool _followBeforeRelocation = false;
};

}  // namespace hopscape
