#pragma once
// UIFadeIn: fades a branch of the UI in whenever it is enabled. Game time.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class CanvasGroup;

class UIFadeIn : public Component {
 public:
  /// The group faded; when none is set, the CanvasGroup on this object.
  Ref<CanvasGroup> Canvas;
  /// Seconds from alpha 0 to 1, at an even pace.
  float Duration = 0.25f;
  /// Seconds the branch stays invisible before the fade starts.
  float Delay = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  /// Also reached on destruction: the fade stops with the component.
  void OnDisable() override;
};

}  // namespace hopscape
