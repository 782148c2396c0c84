#pragma once
// FooterSlide: the footer's two places, where it stands in the scene (shown) and one own height
// lower (just below the screen's edge, hidden), and the slides between them. Shared by the
// challenge footers.

#include <functional>

#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"

namespace hopscape {

class Component;
class RectTransform;

class FooterSlide {
 public:
  static constexpr float SLIDE_SECONDS = 0.5f;

  /// Records the places of `footer` and moves it to the hidden one.
  void Record(RectTransform& footer);
  /// Slides the UI object of `footer` to the shown place (ease-out, game time); `arrived` when
  /// there. The slide ends with the component.
  Tween SlideIn(Component& footer, std::function<void()> arrived) const;
  /// Waits `delay` seconds of game time, then slides to the hidden place; `gone` when there.
  Tween SlideOut(Component& footer, float delay, std::function<void()> gone) const;

  Vector2 ShowPosition() const { return _show; }
  Vector2 HidePosition() const { return _hide; }

 private:
  Vector2 _show;
  Vector2 _hide;
};

}  // namespace hopscape
