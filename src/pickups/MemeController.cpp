/*
 * Flies the goat and the camera through four paths, then puts the goat back into play. Begin takes
 * the goat out of physics and player control and frees the camera; each part runs through RunPart,
 * whose goat tween calls the next part when it completes, until TheEnd undoes what Begin did.
 * Meanwhile Update spins the model and cycles its colour for as long as _rotating is set. The
 * goat, its player and its renderer are looked up in Begin and kept as references that are checked
 * at each use.
 */
#include "pickups/MemeController.h"

#include <cmath>

#include "pickups/MemeTrigger.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/LevelManager.h"
#include "platform/character/TimeScaleEvent.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Waits.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "round/Player.h"
#include "round/TrackingCamera.h"

namespace hopscape {

namespace {

constexpr std::string_view COLOR_PROPERTY = "_Color";

/// `t` bounced back and forth between 0 and `length`.
float PingPong(float t, float length) {
  // Folds the value into one round trip of twice the length, then mirrors the second half: with
  // length 1, 1.3 gives 0.7 and 2.3 gives 0.3.
  const float m = std::fmod(std::fabs(t), 2 * length);
  return m <= length ? m : 2 * length - m;
}

/// `points` at the depth `z`: a camera flies its path without leaving its plane.
std::vector<Vector3> AtDepth(const std::vector<Vector3>& points, float z) {
  std::vector<Vector3> out = points;
  for (Vector3& p : out) p.z = z;
  return out;
}

}  // namespace

Transform* MemeController::Goat() const {
  const Character* dare = _dare.Get();
  return dare != nullptr ? &dare->GetTransform() : nullptr;
}

void MemeController::Begin() {
  TimeScaleEvents::Trigger({TimeScaleMethod::Reset});
  const LevelManager* level = LevelManager::Instance();
  Character* dare = level != nullptr ? level->FirstPlayer() : nullptr;
  if (dare == nullptr) {
    Log::Error("MemeController: there is no goat to fly");
    return;
  }
  _dare = dare;
  _player = dare->FindAbility<hopscape::Player>();
  GameObject* model = dare->CharacterModel();
  _rend = model != nullptr ? model->GetComponent<SpriteRenderer>() : nullptr;

  // Gravity, leftover force and the controller itself are switched off so that physics does not
  // pull against the path tweens.
  if (CharacterController* body = dare->Controller()) {
    body->SetGravityActive(false);
    body->SetForce({0, 0});
    body->SetEnabled(false);
  }
  // The camera must stop following the goat, as RunPart moves it along a path of its own.
  if (TrackingCamera* camera = TrackingCamera::Instance()) camera->SetTarget(nullptr, false);
  if (hopscape::Player* player = _player.Get()) player->SetEnabled(false);

  _rotating = true;
  if (Animator* animator = dare->CharacterAnimator()) animator->Play("Meme");
  PartOne();
}

void MemeController::Update() {
  if (!_rotating) return;
  const Character* dare = _dare.Get();
  if (GameObject* model = dare != nullptr ? dare->CharacterModel() : nullptr) {
    Transform& t = model->GetTransform();
    Vector3 angles = t.LocalEulerAngles();
    // The remainder keeps the angle within one turn however long the flight lasts.
    angles.z = std::fmod(angles.z + SPIN_DEGREES_PER_SECOND * static_cast<float>(Clock::Main().DeltaTime()), 360.0f);
    t.SetLocalEulerAngles(angles);
  }
  if (SpriteRenderer* rend = _rend.Get()) {
    // The hue runs up and back down instead of jumping from 1 to 0: at Speed 0.5, game time 3
    // gives 1.5, which folds to 0.5.
    const float hue = PingPong(static_cast<float>(Clock::Main().GameTime()) * Speed, 1);
    rend->GetMaterial().SetColor(COLOR_PROPERTY, Color::HSVToRGB(hue, 0.5f, 1));
  }
}

const std::vector<Vector3>& MemeController::CharacterPath(int index) const {
  switch (index) {
    case 0: return Spline1;
    case 1: return Spline2;
    case 2: return Spline3;
    default: return Spline4;
  }
}

const std::vector<Vector3>& MemeController::CameraPath(int index) const {
  switch (index) {
    case 0: return Spline1Camera;
    case 1: return Spline2Camera;
    case 2: return Spline3Camera;
    default: return Spline4Camera;
  }
}

void MemeController::StopMotion() {
  if (Transform* goat = Goat()) Tweens::KillTweensOf(*goat);
  if (TrackingCamera* camera = TrackingCamera::Instance()) {
    // Only movement is stopped on the camera, so its other tweens are left to finish.
    Tweens::KillTweensOf(camera->GetTransform(), TweenKind::Path);
    Tweens::KillTweensOf(camera->GetTransform(), TweenKind::Position);
  }
}

void MemeController::RunPart(int index, void (MemeController::*next)()) {
  Transform* goat = Goat();
  if (goat == nullptr) return;
  StopMotion();
  TrackingCamera* camera = TrackingCamera::Instance();

  // The tween can outlive this controller, so the callback holds a checked reference and continues
  // the chain only if the controller is still there.
  const Ref<MemeController> self = this;
  Tweens::MovePath(*goat, CharacterPath(index), PART_SECONDS).SetEase(Ease::Linear).OnComplete([self, next] {
    if (MemeController* me = self.Get()) (me->*next)();
  });
  if (camera != nullptr) {
    Transform& rig = camera->GetTransform();
    // The camera keeps its current depth; the path's own z values are ignored.
    const std::vector<Vector3> path = AtDepth(CameraPath(index), rig.Position().z);
    Tweens::MovePath(rig, path, index == 3 ? CAMERA_LAST_PART_SECONDS : PART_SECONDS).SetEase(Ease::Linear);
  }
  // Waited for here rather than as the zoom's delay: the next part starts inside the zoom, and a
  // zoom started then would cut this one short at its closest.
  StopCoroutine(_zoom);
  // The handle is kept so that the next part can cancel a wait that is still running, which leaves
  // at most one zoom pending.
  _zoom = StartCoroutine([this] { return ZoomLater(); });
}

Task<void> MemeController::ZoomLater() {
  const Ref<MemeController> self = this;
  co_await WaitGameSeconds(ZOOM_DELAY);
  // Checked before ZoomOutSize is read, since the controller may have gone during the wait.
  if (!self) co_return;
  if (TrackingCamera* camera = TrackingCamera::Instance()) camera->ZoomInAndOut(ZOOM_IN_SIZE, ZoomOutSize, ZOOM_SECONDS, 0);
}

void MemeController::PartOne() {
  RunPart(0, &MemeController::PartTwo);
  // Started after RunPart, because RunPart begins by clearing the goat's tweens and would take
  // this one with them.
  if (Transform* goat = Goat()) Tweens::Scale(*goat, 2.0f, 5).SetDelay(1).SetEase(Ease::InQuad);
}

void MemeController::PartTwo() { RunPart(1, &MemeController::PartThree); }

void MemeController::PartThree() {
  RunPart(2, &MemeController::PartFour);
  if (Transform* goat = Goat()) Tweens::Scale(*goat, 1.0f, 4).SetDelay(4).SetEase(Ease::OutQuad);
}

void MemeController::PartFour() {
  RunPart(3, &MemeController::TheEnd);
  // The trigger is told as the last flight begins, one part ahead of RegainControl in TheEnd.
  if (hopscape::MemeTrigger* trigger = MemeTrigger.Get()) trigger->PrepareForRegainControl();
}

void MemeController::TheEnd() {
  _rotating = false;
  // The camera's last path runs a second longer than the goat's: it ends here too.
  StopMotion();
  Character* dare = _dare.Get();
  if (dare != nullptr) {
    Transform& goat = dare->GetTransform();
    goat.SetPosition(LANDING_POINT);
    if (CharacterController* body = dare->Controller()) {
      body->SetEnabled(true);
      // The controller is enabled and teleported as well as the transform, so both agree on the
      // landing point before gravity returns; clearing the force makes the goat start from rest.
      body->Teleport(LANDING_POINT);
      body->SetForce({0, 0});
      body->SetGravityActive(true);
    }
    if (TrackingCamera* camera = TrackingCamera::Instance()) {
      // The goat already stands at the landing point here, so the camera takes up its target there
      // and not at the end of the path.
      camera->SetTarget(&goat, true);
      camera->Relocate(0);
    }
    if (hopscape::Player* player = _player.Get()) player->SetEnabled(true);
    if (GameObject* model = dare->CharacterModel()) {
      Transform& t = model->GetTransform();
      Vector3 angles = t.LocalEulerAngles();
      angles.z = 0;
      t.SetLocalEulerAngles(angles);
    }
    // The goat's own state for the squash of a landing.
    if (Animator* animator = dare->CharacterAnimator()) animator->Play("Land");
    // The scale is set outright, as StopMotion may have cut the shrinking of part three short.
    goat.SetLocalScale({1, 1, 1});
    if (SpriteRenderer* rend = _rend.Get()) rend->GetMaterial().SetColor(COLOR_PROPERTY, Color::White());
  }
  // Outside the goat check, so the trigger gets its call even if the goat has gone by now.
  if (hopscape::MemeTrigger* trigger = MemeTrigger.Get()) trigger->RegainControl();
}

}  // namespace hopscape
