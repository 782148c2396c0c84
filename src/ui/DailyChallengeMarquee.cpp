/*
 * Slides a footer in when spawning starts and scrolls the easiest open challenge through it. Start
 * records the resting positions and hides the panel; StartWhenLoaded waits for the cloud and the
 * challenges, then listens for flow events. On SpawnStart the text is filled, the footer slides
 * in, and MarqueePlay scrolls it or holds it still. Hide then slides it out, and EndMarquee
 * restores the content for the next showing.
 */
#include "ui/DailyChallengeMarquee.h"

#include "backend/Cloud.h"
#include "core/GameFlowState.h"
#include "core/Svc.h"
#include "core/TaskExt.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ChallengeEvents.h"
#include "progression/DailyChallenges.h"
#include "ui/ChallengeFooters.h"
#include "ui/LayoutGroupRefresher.h"
#include "ui/MarqueeItem.h"

namespace hopscape {

RectTransform* DailyChallengeMarquee::ContentRect() const {
  GameObject* content = Content.Get();
  return content ? RectTransform::Of(*content) : nullptr;
}

void DailyChallengeMarquee::Start() {
  // The layout is refreshed before the positions are recorded, so that they are those of the
  // arranged footer.
  LayoutGroupRefresher::RefreshHorizontal(GetGameObject());
  if (RectTransform* rect = RectTransform::Of(GetGameObject())) _footer.Record(*rect);
  if (const RectTransform* content = ContentRect()) _marqueeStartPosition = content->AnchoredPosition();
  if (GameObject* panel = Panel.Get()) panel->SetActive(false);
  // Challenges that are ready already may have sent their event before this component existed, so
  // waiting for it could last forever.
  if (Svc::Exists<DailyChallenges>() && Svc::Get<DailyChallenges>().AsyncReadyForUse()) {
    StartCoroutine([this] { return StartWhenLoaded(); });
  } else {
    _loaded = Svc::Get<Events>().Subscribe<DailyChallengesLoadedEvent>(
        Listener<DailyChallengesLoadedEvent>::Of<&DailyChallengeMarquee::OnLoaded>(this));
  }
}

void DailyChallengeMarquee::OnDestroy() {
  // The listeners and tweens point at this component and must not outlive it.
  _loaded.Reset();
  _gameFlow.Reset();
  Tweens::KillTweensOf(*this);
}

void DailyChallengeMarquee::OnLoaded(const DailyChallengesLoadedEvent&) {
  // One loaded event is enough; later ones are not heard.
  _loaded.Reset();
  if (IsActiveAndEnabled()) StartCoroutine([this] { return StartWhenLoaded(); });
}

Task<void> DailyChallengeMarquee::StartWhenLoaded() {
  // _starting covers the time of the wait and _started the time after it, so a second call never
  // subscribes again.
  if (_starting || _started) co_return;
  _starting = true;
  const Ref<DailyChallengeMarquee> self = this;
  const Task<SvcStatus> loaded = TaskExt::WhenAll({&Svc::Get<Cloud>(), &Svc::Get<DailyChallenges>()});
  co_await loaded.Done();
  if (!self) co_return;
  _starting = false;
  // After a failed load _started stays false and no flow event is subscribed, so the marquee does
  // not show.
  if (!loaded.IsCompletedSuccessfully() || loaded.Result() == SvcStatus::LoadFail) co_return;
  _gameFlow = Svc::Get<Events>().Subscribe<GameFlowEvent>(Listener<GameFlowEvent>::Of<&DailyChallengeMarquee::OnGameFlow>(this));
  _started = true;
}

void DailyChallengeMarquee::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState == GameFlowState::SpawnStart) MarqueeShow();
}

void DailyChallengeMarquee::MarqueeShow() {
  // LoadContent comes last because it changes the text and needs the DailyChallenges service,
  // which _started implies was loaded. It returns false when no challenge is open.
  if (!_started || !ChallengeFooters::PlayerSeesFooters() || !LoadContent()) return;
  // The slide may end after the component is gone, so the callback holds a Ref instead of a bare
  // pointer.
  Show([self = Ref<DailyChallengeMarquee>(this)] {
    if (DailyChallengeMarquee* marquee = self.Get()) marquee->MarqueePlay(nullptr);
  });
}

bool DailyChallengeMarquee::LoadContent() {
  const AbstractChallengeModel* open = ChallengeFooters::EasiestOpen(Svc::Get<DailyChallenges>().TodaysChallenges());
  if (open == nullptr) return false;
  if (hopscape::MarqueeItem* item = MarqueeItem.Get()) {
    if (Image* icon = item->Icon.Get()) icon->SetColor(CheckIncompleteColor);
    if (Text* text = item->Text.Get()) text->SetText(open->Definition.Description);
  }
  // A new text changes the content's width, which MarqueePlay compares with the window's.
  LayoutGroupRefresher::RefreshHorizontal(GetGameObject());
  return true;
}

void DailyChallengeMarquee::Show(std::function<void()> arrived) {
  if (GameObject* panel = Panel.Get()) panel->SetActive(true);
  _footer.SlideIn(*this, std::move(arrived));
}

bool DailyChallengeMarquee::MarqueePlay(std::function<void()> done) {
  const RectTransform* mask = Mask ? RectTransform::Of(*Mask) : nullptr;
  RectTransform* content = ContentRect();
  const float contentWidth = content ? content->Size().x : 0;
  const float windowWidth = mask ? mask->Size().x : 0;
  // Text that fits needs no scrolling: the footer stays for STILL_SECONDS and leaves. Here done
  // runs at once, not after the slide, and the result is false.
  if (content == nullptr || contentWidth <= windowWidth) {
    Hide(STILL_SECONDS);
    if (done) done();
    return false;
  }
  // Moves left by just the part that does not fit: content 900 wide in a window of 600 ends 300
  // left of its start.
  const Vector2 to = _marqueeStartPosition - Vector2{contentWidth - windowWidth, 0};
  // The handle is kept for EndMarquee to kill. The speed is raised to at least 1, so a setting of
  // zero cannot divide.
  _marqueePlayTween = Tweens::Value(
                          *this,
                          [](DailyChallengeMarquee& m) {
                            // Looked up at each step, since the content object may disappear while
                            // the tween runs.
                            const RectTransform* c = m.ContentRect();
                            return c ? c->AnchoredPosition() : Vector2{};
                          },
                          [](DailyChallengeMarquee& m, Vector2 p) {
                            if (RectTransform* c = m.ContentRect()) c->SetAnchoredPosition(p);
                          },
                          to, contentWidth / static_cast<float>(std::max(1, ScrollSpeedPixelsPerSecond)))
                          .SetDelay(SCROLL_DELAY_SECONDS)
                          .SetEase(Ease::Linear)
                          .OnComplete([self = Ref<DailyChallengeMarquee>(this), done = std::move(done)] {
                            if (DailyChallengeMarquee* m = self.Get()) m->Hide(SCROLL_DELAY_SECONDS);
                            // Runs on completion even if the marquee itself is gone by then.
                            if (done) done();
                          });
  return true;
}

void DailyChallengeMarquee::Hide(float delay) {
  _footer.SlideOut(*this, delay, [self = Ref<DailyChallengeMarquee>(this)] {
    if (DailyChallengeMarquee* m = self.Get()) m->EndMarquee();
  });
}

void DailyChallengeMarquee::EndMarquee() {
  // Killed before the position is reset; a tween still running would move the content away again.
  _marqueePlayTween.Kill();
  if (RectTransform* content = ContentRect()) content->SetAnchoredPosition(_marqueeStartPosition);
  if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}

}  // namespace hopscape
