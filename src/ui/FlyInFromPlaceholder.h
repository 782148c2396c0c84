#pragma once
// FlyInFromPlaceholder: an element that flies from a placeholder object (where it seems to come
// from) to the place it was put in the scene, each time it is shown. Positions are world
// positions, so the placeholder may sit anywhere in the hierarchy. Timings are game time.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Ease.h"

namespace hopscape {

class GameObject;

class FlyInFromPlaceholder : public Component {
 public:
  /// Seconds between showing and the start of the move.
  float Delay = 0;
  /// Seconds of the move.
  float Duration = 0.35f;
  /// Shape of the move; an empty curve moves at an even pace.
  EaseCurve Curve;
  /// Where the element flies in from and back to. Without one it just appears in its place.
  Ref<GameObject> SpawnPoint;

  /// Activates the object, which starts the fly-in.
  void ActivateThenFlyIn();
  /// Moves back to SpawnPoint in Duration, then deactivates the object; nothing when inactive.
  void ReturnThenDeactivate();
  /// The world position it flies to (its position when it started).
  Vector3 Target() const { return _target; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FlyFromSpawnPoint();

  Vector3 _target;
  bool _started = false;
};

}  // namespace hopscape
