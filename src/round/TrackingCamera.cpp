/*
 * Keeps the camera rig on a computed ideal position, reached in one of three ways: the spring in
 * LateUpdate, the timed glide of Relocate, or an immediate placement. GetIdealCamPos supplies the
 * goal for the follow and the glide, so both respect the same look-ahead and bounds. A glide
 * switches FollowTarget off while it runs, so that two movers never fight over the rig, and both
 * its completion and InterruptRelocation put the old value back. Shakes and zooms act on other
 * objects than the rig and can overlap with any of this.
 */
#include "round/TrackingCamera.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "core/SceneSingleton.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"

namespace hopscape {

namespace {

// One step of a critically damped spring toward `target`, with the usual rational approximation
// of exp(-omega * dt): no overshoot, and the distance it chases is capped at maxSpeed x
// smoothTime so the speed stays under maxSpeed.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  // Needs smoothTime above 0, which LateUpdate checks before it calls.
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // For smoothTime 0.2 and a 0.02 s frame, omega is 10, x is 0.2 and decay is about 0.819, close
  // to exp(-0.2).
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  Vector3 change = current - target;
  // Keeps the real goal, since target is replaced below by a nearer point when the distance is
  // capped.
  const Vector3 wanted = target;
  // With the default speed 8 and smooth time 0.2 the spring sees at most 1.6 units of distance,
  // however far away the goal is.
  const float maxChange = std::max(maxSpeed, 0.0f) * smoothTime;  // no speed: no move, never away
  if (change.SqrMagnitude() > maxChange * maxChange) change = change.Normalized() * maxChange;
  target = current - change;

  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;

  // Past the wanted point: stop there rather than swing back.
  if (Vector3::Dot(wanted - current, output - wanted) > 0) {
    // The velocity goes to zero with the snap; otherwise the next step would carry the rig past
    // the goal again.
    output = wanted;
    velocity = Vector3{};
  }
  return output;
}

// Sizes as a player reads them: "8", "0.5", never "8.000000".
std::string SizeText(float size) {
  // Without a precision argument, to_chars writes the shortest text that reads back as the same
  // float, which fits easily in 32 characters.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, size);
  return std::string(buffer, result.ptr);
}

}  // namespace

TrackingCamera* TrackingCamera::Instance() { return SceneSingleton<TrackingCamera>::Instance(); }

void TrackingCamera::Awake() {
  // Every ideal position reuses this depth, so the target's own z never moves the rig.
  _initialZ = GetTransform().Position().z;
  SceneSingleton<TrackingCamera>::Claim(*this, "TrackingCamera");
}

void TrackingCamera::Start() {
  // Scene values are set after the component is added, so they are checked here.
  if (!Camera)
    Log::Warning("TrackingCamera on " + GetGameObject().Name() +
                 " has no Camera: it follows without look-ahead, bounds margins or zoom");
}

void TrackingCamera::OnDestroy() {
  SceneSingleton<TrackingCamera>::Release(*this);
}

// A shake already running plays on, because the flag is checked only when a shake starts. Knockers
// that are not set are skipped.
void TrackingCamera::SetJostlingEnabled(bool enabled) {
  _jostlingEnabled = enabled;
  for (const Ref<Knockable>& knocker : {StompKnocker, JumpKnocker, WallKnocker})
    if (Knockable* k = knocker.Get()) k->Active = enabled;
}

void TrackingCamera::SetTarget(Transform* newTarget, bool andFollow) {
  Target = newTarget ? &newTarget->GetGameObject() : nullptr;
  FollowTarget = andFollow;
}

Transform* TrackingCamera::TargetTransform() const {
  GameObject* target = Target.Get();
  return target ? &target->GetTransform() : nullptr;
}

// Returns 0 without a camera, which makes the look-ahead and the bounds margins vanish instead of
// failing.
float TrackingCamera::ViewWidth() const {
  const hopscape::Camera* camera = Camera.Get();
  return camera ? camera->ViewWidth() : 0.0f;
}

float TrackingCamera::ViewHeight() const {
  const hopscape::Camera* camera = Camera.Get();
  return camera ? camera->ViewHeight() : 0.0f;
}

// The safe area in pixels, scaled by the world units per pixel of the camera's view.
float TrackingCamera::SafeAreaWorldWidth() const {
  const hopscape::Camera* camera = Camera.Get();
  if (!camera) return 0.0f;
  const float pixels = camera->PixelRect().width;
  // A safe area 2000 pixels wide on a 2400 pixel view that shows 24 units gives 20 units. The test
  // avoids a division by zero while the view has no width.
  return pixels > 0 ? Screen::SafeArea().width / pixels * camera->ViewWidth() : 0.0f;
}

Vector3 TrackingCamera::GetIdealCamPos(bool restrictToWorldBounds) const {
  const Transform* target = TargetTransform();
  const Vector3 from = target ? target->Position() : GetTransform().Position();
  Vector3 pos{from.x, from.y, _initialZ};

  if (UseCamOffset && target) {
    const LevelManager* level = LevelManager::Instance();
    const Character* player = level ? level->FirstPlayer() : nullptr;
    // Compares transform addresses, so a target other than the first player is centred without
    // look-ahead.
    if (player && &player->GetTransform() == target) {
      const float facing = player->IsFacingRight() ? 1.0f : -1.0f;
      // With a view 12 units wide and the default 0.333, the rig leads by about 4 units to the
      // side the player faces.
      pos.x += CamScreenOffsetMultiplier.x * ViewWidth() * facing;
      pos.y += CamScreenOffsetMultiplier.y * ViewHeight() * facing;
    }
  }
  return restrictToWorldBounds ? RestrictCameraPosition(pos) : pos;
}

Vector3 TrackingCamera::RestrictCameraPosition(Vector3 pos) const {
  if (!RestrictToBounds) return pos;
  // The width margin is the safe area's, so nothing the player must see hides under a cut-out.
  const float halfW = SafeAreaWorldWidth() * 0.5f;
  const float halfH = ViewHeight() * 0.5f;
  const Vector2 extents = Bounds.Extents();
  const Vector2 centre = Bounds.Center();
  // For bounds from -10 to 10, a half width of 6 keeps x between -4 and 4, while 12 pins it to 0.
  // The test must come first, because std::clamp is undefined when its lower limit exceeds its
  // upper one.
  pos.x = extents.x > halfW ? std::clamp(pos.x, Bounds.Min.x + halfW, Bounds.Max.x - halfW) : centre.x;
  pos.y = extents.y > halfH ? std::clamp(pos.y, Bounds.Min.y + halfH, Bounds.Max.y - halfH) : centre.y;
  return pos;
}

void TrackingCamera::LateUpdate() {
  if (!FollowTarget || !TargetTransform()) return;
  const Vector3 ideal = GetIdealCamPos(true);
  Transform& rig = GetTransform();
  // Written as a negation so that not-a-number also takes this path, and a zero never reaches the
  // division in SmoothDamp.
  if (!(SmoothTime > 0)) {
    rig.SetPosition(ideal);
    return;
  }
  const auto delta = static_cast<float>(Clock::Main().DeltaTime());
  if (!(delta > 0)) return;  // paused: the spring holds still
  rig.SetPosition(SmoothDamp(rig.Position(), ideal, _currentVelocity, SmoothTime, MaxSpeed, delta));
}

// Does nothing when no glide runs; restoring then would overwrite FollowTarget with a stale value.
void TrackingCamera::InterruptRelocation() {
  if (!_relocation.IsActive()) return;
  FollowTarget = _followBeforeRelocation;
  _relocation.Kill();
  _relocation = Tween();
}

void TrackingCamera::Relocate(float duration, std::function<void()> onRest) {
  // Has to come before FollowTarget is saved below. Otherwise a second Relocate during a glide
  // would save the glide's own false, and following would stay off for good.
  InterruptRelocation();
  // Worked out once: the glide heads for where the target is now and does not chase it if it moves
  // meanwhile.
  const Vector3 ideal = GetIdealCamPos(true);
  _currentVelocity = Vector3{};
  if (!(duration > 0)) {
    GetTransform().SetPosition(ideal);
    // Runs before Relocate returns, so callers must be ready for the callback at that point.
    if (onRest) onRest();
    return;
  }
  _followBeforeRelocation = FollowTarget;
  FollowTarget = false;
  // The completion holds a reference it can test rather than a bare this, since the rig may be
  // gone when the glide ends.
  const Ref<TrackingCamera> self(this);
  _relocation = Tweens::Move(GetTransform(), ideal, duration)
                    .SetEase(Ease::InOutQuad)
                    .OnComplete([self, onRest = std::move(onRest)] {
                      TrackingCamera* camera = self.Get();
                      if (!camera) return;
                      // The handle is cleared and the follow state restored before onRest runs, so
                      // the callback may start another Relocate without it being taken for an
                      // interruption.
                      camera->_relocation = Tween();
                      camera->_currentVelocity = Vector3{};
                      camera->FollowTarget = camera->_followBeforeRelocation;
                      if (onRest) onRest();
                    });
}

// FollowTarget is not switched off here, so with following on and a target set, the next
// LateUpdate starts moving the rig back toward the ideal position.
void TrackingCamera::MoveTo(const Vector3& position) {
  InterruptRelocation();
  _currentVelocity = Vector3{};
  GetTransform().SetPosition(position);
}

void TrackingCamera::Shake(float intensity, float duration) {
  if (!_jostlingEnabled) return;
  GameObject* shaker = Shaker.Get();
  if (!shaker) return;
  // A shake starts from the rest point, so one cut short by the next never leaves a drift.
  Transform& t = shaker->GetTransform();
  t.SetLocalPosition(Vector3{});
  Tweens::ShakeLocalPosition(t, duration, Vector3{intensity, intensity, intensity}).SetTimeBase(TimeBase::Real);
}

void TrackingCamera::Zoom(float startSize, float endSize, float delay, float duration,
                          std::function<void()> completeCallback) {
  Log::Info("Zooming " + SizeText(startSize) + " to " + SizeText(endSize));
  hopscape::Camera* camera = Camera.Get();
  if (!camera) {
    // Whoever waits for the zoom still gets to go on.
    Log::Warning("TrackingCamera on " + GetGameObject().Name() + ": no Camera to zoom");
    if (completeCallback) completeCallback();
    return;
  }
  // SetFrom starts the zoom at startSize rather than at whatever size the camera has by then.
  Tween zoom = Tweens::Value(
                   *camera, [](hopscape::Camera& c) { return c.OrthographicSize(); },
                   [](hopscape::Camera& c, float size) { c.SetOrthographicSize(size); }, endSize, duration)
                   .SetFrom(startSize)
                   .SetDelay(delay)
                   .SetEase(Ease::Linear);
  if (completeCallback) zoom.OnComplete(std::move(completeCallback));
}

void TrackingCamera::ZoomInAndOut(float inSize, float outSize, float duration, float delay,
                                  std::function<void()> completeCallback) {
  const float half = duration / 2;
  const Ref<TrackingCamera> self(this);
  // The way back is started by the completion of the way in, so the delay counts once: duration 2
  // and delay 1 mean a wait of 1 s, 1 s in and 1 s out. If the rig is gone at the halfway point,
  // the second half and completeCallback are dropped. With no Camera, both halves complete at once
  // and the callback still runs.
  Zoom(outSize, inSize, delay, half, [self, inSize, outSize, half, completeCallback = std::move(completeCallback)] {
    if (TrackingCamera* camera = self.Get()) camera->Zoom(inSize, outSize, 0, half, completeCallback);
  });
}

}  // namespace hopscape
