/*
 * Announces a completed challenge in a sliding footer, driven by the completion event. Show sets
 * the text and slides the footer in; its arrival calls Hide, which waits out the delay, slides the
 * footer down and then deactivates the panel.
 */
#include "ui/DailyChallengePopup.h"

#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/AbstractChallengeModel.h"
#include "progression/ChallengeEvents.h"
#include "ui/ChallengeFooters.h"
#include "ui/LayoutGroupRefresher.h"

namespace hopscape {

void DailyChallengePopup::Start() {
  if (RectTransform* rect = RectTransform::Of(GetGameObject())) _footer.Record(*rect);
  _completed = Svc::Get<Events>().Subscribe<DailyChallengeCompletedEvent>(
      Listener<DailyChallengeCompletedEvent>::Of<&DailyChallengePopup::OnCompleted>(this));
  if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}

void DailyChallengePopup::OnDestroy() {
  _completed.Reset();
  // The slides are started on this component, so they are stopped along with it.
  Tweens::KillTweensOf(*this);
}

void DailyChallengePopup::OnCompleted(const DailyChallengeCompletedEvent& event) {
  if (event.Challenge == nullptr || !ChallengeFooters::PlayerSeesFooters()) return;
  Show(*event.Challenge);
}

void DailyChallengePopup::Show(const AbstractChallengeModel& challenge) {
  if (Text* message = MessageText.Get()) message->SetText(challenge.Definition.Description);
  // The new text can change the width, so the layout is refreshed after it is set and before the
  // slide begins.
  LayoutGroupRefresher::RefreshHorizontal(GetGameObject());
  if (GameObject* panel = Panel.Get()) panel->SetActive(true);
  // LingerTime is read on arrival, so a change made during the slide still counts.
  _footer.SlideIn(*this, [self = Ref<DailyChallengePopup>(this)] {
    if (DailyChallengePopup* popup = self.Get()) popup->Hide(popup->LingerTime);
  });
}

void DailyChallengePopup::Hide(float delay) {
  _footer.SlideOut(*this, delay, [panel = Panel] {
    if (GameObject* p = panel.Get()) p->SetActive(false);
  });
}

}  // namespace hopscape
