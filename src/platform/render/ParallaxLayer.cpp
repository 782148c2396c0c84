/*
 * Moves the layer by a share of the main camera's travel, worked out from stored starting points
 * each time so that rounding errors do not build up.
 */
#include "platform/render/ParallaxLayer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace hopscape {

void ParallaxLayer::Start() { LateUpdate(); }

void ParallaxLayer::LateUpdate() {
  const Camera* camera = Camera::Main();
  if (camera == nullptr) return;
  const Vector3 cameraAt = camera->GetTransform().Position();
  // Anchoring waits for the first call that finds a main camera.
  if (!_anchored) {
    _anchored = true;
    _origin = GetTransform().Position();
    _cameraOrigin = cameraAt;
  }
  const Vector3 moved = cameraAt - _cameraOrigin;
  GetTransform().SetPosition({_origin.x + moved.x * Follow, _origin.y + moved.y * Follow, _origin.z});
}

}  // namespace hopscape
