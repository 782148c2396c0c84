#pragma once
// AnnouncerText: one flying announcement ("wow", "Wave 3!"). The announcer takes it from the pool,
// sets its intensity, colour and words and activates it; activation plays the whole flight: it
// pops in tilted, grows with a bounce, holds, then drifts off along its tilt while fading, and
// goes back to the pool. Meanwhile its colour cycles through the rainbow. Stronger announcements
// start and end bigger, and from OUTLINE_INTENSITY on they are outlined.
//
// Everything runs on game time, so a paused game freezes the texts where they are.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace hopscape {

class CanvasGroup;
class RectTransform;
class Text;

class AnnouncerText : public Component, public IUpdate {
 public:
  /// Alpha of the text while it holds, before the fade.
  static constexpr float START_ALPHA = 0.98f;
  /// Alpha an announcement still holding drops to when a newer one comes.
  static constexpr float PUSHED_BACK_ALPHA = 0.5f;
  /// Game seconds the text holds before it fades and flies off.
  static constexpr float HOLD_SECONDS = 0.5f;
  /// Game seconds of the fade to nothing.
  static constexpr float FADE_SECONDS = 1.0f;
  /// Game seconds of the bouncy growth, from the moment it appears.
  static constexpr float GROW_SECONDS = 0.25f;
  /// Game seconds of the flight, and how far it flies (parent units).
  static constexpr float FLY_SECONDS = 1.0f;
  static constexpr float FLY_DISTANCE = 100.0f;
  /// Largest tilt either way, degrees.
  static constexpr float MAX_TILT_DEGREES = 5.0f;
  /// Intensity from which the text is outlined.
  static constexpr float OUTLINE_INTENSITY = 5.0f;
  /// Saturation and value of the rainbow colours.
  static constexpr float RAINBOW_SATURATION = 0.5f;
  static constexpr float RAINBOW_VALUE = 1.0f;

  /// How strong an announcement reads: 1 for the mildest, up to about 9 for long streaks. Each
  /// step above 1 adds a tenth to the text's scale. Set before activation.
  float Intensity = 1;
  /// The colour the text shows until its first frame, when the rainbow takes over.
  hopscape::Color Color = hopscape::Color::White();
  /// Its own RectTransform (found at Awake); null when its object has a plain Transform.
  RectTransform* Rect = nullptr;
  /// Fades the whole text; found on its object at Awake when not set.
  Ref<CanvasGroup> Group;
  /// The words; found on its object or below at Awake when not set.
  Ref<hopscape::Text> Text;
  /// The outline strong announcements get; weaker ones are drawn without.
  struct TextOutline {
    hopscape::Color Color = hopscape::Color::Black();
    /// Reference pixels.
    float Width = 4;
  } Outline;

  /// Makes what is left of the flight twice as fast: a part still waiting starts now, and every
  /// part takes half the time it had. The announcer calls it when a newer text arrives.
  void FastTrack();

  /// Rainbow colour cycling (called by the engine every frame).
  void Update() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct AnnouncerTextTestAccess;

  void ReturnToPool();
  void StopTweens();

  Tween _alphaTween;
  Tween _scaleTween;
  Tween _positionTween;
  // Where in the rainbow this text starts, [0, 1).
  float _seed = 0;
};

}  // namespace hopscape
