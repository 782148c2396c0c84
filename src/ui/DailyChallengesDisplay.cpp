/*
 * Runs the footer as a chain in which each step starts the next: the SpawnStart event calls Show,
 * arrival calls MarqueePlay, the end of the scroll calls Hide, and the end of the slide down calls
 * EndMarquee. Start measures the strip's start and end positions once, and later rounds reuse
 * them. Callbacks hold a Ref to the component, since it may be destroyed while a tween is pending.
 */
#include "ui/DailyChallengesDisplay.h"

#include "core/GameFlowState.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/LayoutGroupRefresher.h"

namespace hopscape {

RectTransform* DailyChallengesDisplay::ContentRect() const {
  GameObject* content = MarqueeContent.Get();
  return content ? RectTransform::Of(*content) : nullptr;
}

void DailyChallengesDisplay::Start() {
  // Must come first, because the sizes and positions read below depend on the layout.
  LayoutGroupRefresher::RefreshHorizontal(GetGameObject());
  if (RectTransform* rect = RectTransform::Of(GetGameObject())) _footer.Record(*rect);
  if (const RectTransform* content = ContentRect()) {
    _marqueeStartPosition = content->AnchoredPosition();
    const RectTransform* mask = MarqueeMask ? RectTransform::Of(*MarqueeMask) : nullptr;
    const float window = mask ? mask->Size().x : 0;
    // The strip travels left by its overflow: 900 wide in a window of 600, it ends 300 left of its
    // start. Without a mask the window counts as 0, giving the full width.
    _marqueeEndPosition = _marqueeStartPosition - Vector2{content->Size().x - window, 0};
  }
  _gameFlow = Svc::Get<Events>().Subscribe<GameFlowEvent>(Listener<GameFlowEvent>::Of<&DailyChallengesDisplay::OnGameFlow>(this));
}

void DailyChallengesDisplay::OnDestroy() {
  _gameFlow.Reset();
  Tweens::KillTweensOf(*this);
}

void DailyChallengesDisplay::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState != GameFlowState::SpawnStart) return;
  Show([self = Ref<DailyChallengesDisplay>(this)] {
    if (DailyChallengesDisplay* display = self.Get()) display->MarqueePlay(nullptr);
  });
}

void DailyChallengesDisplay::Show(std::function<void()> arrived) { _footer.SlideIn(*this, std::move(arrived)); }

void DailyChallengesDisplay::MarqueePlay(std::function<void()> done) {
  const RectTransform* content = ContentRect();
  const RectTransform* mask = MarqueeMask ? RectTransform::Of(*MarqueeMask) : nullptr;
  // A strip exactly as wide as its window counts as fitting. Here `done` runs as soon as the hide
  // is scheduled, not once the footer is down.
  if (content == nullptr || mask == nullptr || content->Size().x <= mask->Size().x) {
    Hide(PAUSE_SECONDS);
    if (done) done();
    return;
  }
  // The time is fixed, so a longer text scrolls faster: an overflow of 300 moves at 100 per
  // second, one of 900 at 300. With the pauses before and after, the slide down starts about 5
  // seconds after arrival.
  _marqueePlayTween = Tweens::Value(
                          *this,
                          [](DailyChallengesDisplay& d) {
                            const RectTransform* c = d.ContentRect();
                            return c ? c->AnchoredPosition() : Vector2{};
                          },
                          [](DailyChallengesDisplay& d, Vector2 p) {
                            if (RectTransform* c = d.ContentRect()) c->SetAnchoredPosition(p);
                          },
                          _marqueeEndPosition, SCROLL_SECONDS)
                          .SetDelay(PAUSE_SECONDS)
                          .SetEase(Ease::Linear)
                          .OnComplete([self = Ref<DailyChallengesDisplay>(this), done = std::move(done)] {
                            if (DailyChallengesDisplay* d = self.Get()) d->Hide(PAUSE_SECONDS);
                            if (done) done();
                          });
}

void DailyChallengesDisplay::Hide(float delay) {
  // The strip is put back only once the footer is down, so its jump to the start is not seen.
  _footer.SlideOut(*this, delay, [self = Ref<DailyChallengesDisplay>(this)] {
    if (DailyChallengesDisplay* d = self.Get()) d->EndMarquee();
  });
}

void DailyChallengesDisplay::EndMarquee() {
  // Killed before the reset, or a scroll still running would move the strip away again.
  _marqueePlayTween.Kill();
  if (RectTransform* content = ContentRect()) content->SetAnchoredPosition(_marqueeStartPosition);
}

}  // namespace hopscape
