#pragma once
// GondolaSounds: the stage's sounds of the gondolas: a chime when the goat lands on one, a boing
// when it bumps into one. It hears the gondola areas' events on the bus while enabled.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace hopscape {

class AudioSource;
struct GondolaTopSurfaceEvent;
struct GondolaTouchEvent;

class GondolaSounds final : public Component {
 public:
  /// Played as the goat comes onto a gondola's top; none plays nothing.
  Ref<AudioSource> EnterSound;
  /// Played as the goat touches a gondola; none plays nothing.
  Ref<AudioSource> TouchSound;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTopSurface(const GondolaTopSurfaceEvent& e);
  void OnTouch(const GondolaTouchEvent& e);

  Subscription _topSurface;
  Subscription _touch;
};

}  // namespace hopscape
