#pragma once
// ParallaxLayer: keeps a backdrop at a depth behind the stage. It follows the main camera by
// Follow (0 stays put with the stage, 1 moves with the camera as if infinitely far), measured
// from where both stood when the layer started.

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace hopscape {

class ParallaxLayer final : public Component, public ILateUpdate {
 public:
  /// Share of the camera's movement the layer follows, 0..1.
  float Follow = 0.9f;

  void LateUpdate() override;

 protected:
  void Start() override;

 private:
  bool _anchored = false;
  Vector3 _origin{};
  Vector3 _cameraOrigin{};
};

}  // namespace hopscape
