#pragma once
// FlyIn: a UI element that flies into its place whenever it is enabled (the countdown's "Ready",
// "Set", "Go"), optionally fading in, and can be sent back out. Timings are game time.
//
// Timeline of one enabling: the element jumps to its place + StartOffset at once, waits Delay,
// then moves to its place in Duration along Curve; with FadeIn, its group's alpha is 0 until the
// delay is over and reaches 1 FadeInDuration later. ReturnThenDeactivate() moves it back out to
// place + StartOffset in Duration (fading out in FadeInDuration with FadeIn) and then deactivates
// its object. Disabling it stops its tweens and puts it back in its place, so the next enabling
// flies to the same spot; destroying it does the same.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "round/ICountdownText.h"

namespace hopscape {

class AudioSource;
class CanvasGroup;
class RectTransform;

class FlyIn : public Component, public ICountdownText {
 public:
  /// Fade the group in while flying in (and out while flying back).
  bool FadeIn = false;
  /// The group faded; when none is set, the CanvasGroup on the element's object.
  Ref<CanvasGroup> FadeGroup;
  /// Seconds of the fade (at an even pace).
  float FadeInDuration = 0.25f;
  /// Seconds between the enabling and the start of the move (and of the fade).
  float Delay = 0;
  /// Seconds of the move.
  float Duration = 0.35f;
  /// Where the element starts from, relative to its place, in its parent's units.
  Vector2 StartOffset;
  /// Shape of the move; an empty curve moves at an even pace.
  EaseCurve Curve;
  /// Played when the element lands in its place; none: silent.
  Ref<AudioSource> ArrivalSound;

  /// Activates the element's object, which starts the fly-in.
  void ActivateThenFlyIn() override;
  /// Flies back to the start point and then deactivates the object; nothing when inactive.
  void ReturnThenDeactivate() override;
  /// The anchored position the element flies to (remembered at each enabling).
  Vector2 Place() const { return _place; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* Rect() const;
  CanvasGroup* Group() const;
  Tween MoveTo(Vector2 to, float delay);
  void FadeTo(float alpha, float delay);

  Vector2 _place;
  bool _placed = false;
};

}  // namespace hopscape
