/*
 * Converts points between world, viewport and screen space, and keeps a per-world list of enabled
 * cameras for the static lookups. Screen conversions go through viewport space, so the view's size
 * and the camera's transform matter only in the world-to-viewport pair. Enabling and disabling
 * maintain the list, which gives the lookups their order.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"

namespace hopscape {

namespace {

// The world's active and enabled cameras, so Main() does not search the scenes.
class CameraList final : public WorldSystem {
 public:
  explicit CameraList(World&) {}
  std::vector<Camera*> Cameras;
};

// Null when no world is current; Main then returns null and AllCameras an empty list.
CameraList* Cameras() {
  World* world = World::TryCurrent();
  return world ? &world->GetSystem<CameraList>() : nullptr;
}

}  // namespace

Camera::Camera(float orthographicSize) { SetOrthographicSize(orthographicSize); }

Camera* Camera::Main() {
  if (CameraList* list = Cameras())
    for (Camera* c : list->Cameras)
      if (c->GetGameObject().CompareTag(MAIN_CAMERA_TAG)) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  CameraList* list = Cameras();
  return list ? list->Cameras : std::vector<Camera*>{};
}

void Camera::OnEnable() { World::Current().GetSystem<CameraList>().Cameras.push_back(this); }

void Camera::OnDisable() { std::erase(World::Current().GetSystem<CameraList>().Cameras, this); }

void Camera::SetOrthographicSize(float halfHeight) {
  // Written as a negation so that NaN is refused too; the previous size stays.
  if (!(halfHeight > 0)) {
    Log::Warning("Camera " + Name() + ": the orthographic size must be above 0");
    return;
  }
  _orthographicSize = halfHeight;
}

float Camera::Aspect() const {
  if (_aspect > 0) return _aspect;
  const Rect pixels = PixelRect();
  // A viewport without area gives 1, so the view width never comes from a division by zero.
  return pixels.height > 0 && pixels.width > 0 ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
  if (!(aspect > 0)) {
    Log::Warning("Camera " + Name() + ": the aspect must be above 0");
    return;
  }
  _aspect = aspect;
}

Rect Camera::PixelRect() const {
  const auto w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // A viewport of {0.5, 0, 0.5, 1} on a 1920 x 1080 screen starts at pixel 960 and is 960 wide.
  return {_viewport.x * w, _viewport.y * h, _viewport.width * w, _viewport.height * h};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = GetTransform();
  const Vector3 local = t.Rotation().Inverse() * (world - t.Position());
  // The camera's centre maps to 0.5. With size 5 and aspect 2 the view is 20 by 10, so a local x
  // of 5 gives 0.75.
  return {local.x / ViewWidth() + 0.5f, local.y / ViewHeight() + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = GetTransform();
  // Exact reverse of WorldToViewportPoint; a change to one needs the same change in the other.
  const Vector3 local{(viewport.x - 0.5f) * ViewWidth(), (viewport.y - 0.5f) * ViewHeight(), viewport.z};
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Rect pixels = PixelRect();
  return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Rect pixels = PixelRect();
  // A viewport with no area maps everything onto its corner rather than dividing by zero.
  const float vx = pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0;
  const float vy = pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0;
  return ViewportToWorldPoint({vx, vy, screen.z});
}

}  // namespace hopscape
