/*
 * Remembers a footer's shown and hidden positions and tweens its anchored position between them.
 * Record() has to come before either slide, as both go to the positions it stored.
 */
#include "ui/FooterSlide.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

namespace {
// The start is read from the footer rather than assumed to be the other place, so a slide can
// begin partway. An empty `done` adds no completion callback.
Tween SlideTo(Component& footer, Vector2 to, float delay, std::function<void()> done) {
  Tween tween = Tweens::Value(
                    footer,
                    [](Component& c) {
                      const RectTransform* r = RectTransform::Of(c.GetGameObject());
                      return r ? r->AnchoredPosition() : Vector2{};
                    },
                    [](Component& c, Vector2 p) {
                      if (RectTransform* r = RectTransform::Of(c.GetGameObject())) r->SetAnchoredPosition(p);
                    },
                    to, FooterSlide::SLIDE_SECONDS)
                    .SetDelay(delay)
                    .SetEase(Ease::OutQuad);
  if (done) tween.OnComplete(std::move(done));
  return tween;
}
}  // namespace

// Call it while the footer stands at its shown place: called again when hidden, it would record
// the hidden place as the shown one. A footer 120 high at y 0 gets -120 as its hidden y.
void FooterSlide::Record(RectTransform& footer) {
  _show = footer.AnchoredPosition();
  _hide = _show - Vector2{0, footer.Size().y};
  footer.SetAnchoredPosition(_hide);
}

Tween FooterSlide::SlideIn(Component& footer, std::function<void()> arrived) const {
  return SlideTo(footer, _show, 0, std::move(arrived));
}

Tween FooterSlide::SlideOut(Component& footer, float delay, std::function<void()> gone) const {
  return SlideTo(footer, _hide, delay, std::move(gone));
}

}  // namespace hopscape
