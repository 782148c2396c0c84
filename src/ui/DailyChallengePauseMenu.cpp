/*
 * Mirrors the DailyChallenges service in the pause menu's rows and keeps them current through four
 * event subscriptions. Fill copies today's set into the rows, either from Start when the service
 * is already ready or on a loaded event, and raises _started. Until then pause events are ignored;
 * afterwards they slide the panel in or out. Progress events refresh the matching row, and the
 * bonus row is marked done either when every row is complete or when the service reports the bonus
 * as received.
 */
#include "ui/DailyChallengePauseMenu.h"

#include "backend/AnalyticsEvent.h"
#include "core/PauseEvent.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ChallengeEvents.h"
#include "progression/DailyChallenges.h"
#include "ui/ChallengeItem.h"
#include "ui/SimpleProgressBar.h"

namespace hopscape {

void DailyChallengePauseMenu::Start() {
  // A load that finished before the subscriptions below were made sends no further event here, so
  // a service that is already ready is read at once.
  if (Svc::Exists<DailyChallenges>() && Svc::Get<DailyChallenges>().AsyncReadyForUse()) Fill();
  Events& events = Svc::Get<Events>();
  _loaded = events.Subscribe<DailyChallengesLoadedEvent>(
      Listener<DailyChallengesLoadedEvent>::Of<&DailyChallengePauseMenu::OnLoaded>(this));
  _pause = events.Subscribe<PauseEvent>(Listener<PauseEvent>::Of<&DailyChallengePauseMenu::OnPause>(this));
  _progress = events.Subscribe<DailyChallengeProgressEvent>(
      Listener<DailyChallengeProgressEvent>::Of<&DailyChallengePauseMenu::OnProgress>(this));
  _bonus = events.Subscribe<DailyChallengeBonusReceivedEvent>(
      Listener<DailyChallengeBonusReceivedEvent>::Of<&DailyChallengePauseMenu::OnBonusReceived>(this));
}

// Ends the subscriptions so that no later event reaches this component through the pointer the
// listeners hold.
void DailyChallengePauseMenu::OnDestroy() {
  _loaded.Reset();
  _pause.Reset();
  _progress.Reset();
  _bonus.Reset();
}

void DailyChallengePauseMenu::Fill() {
  DailyChallenges& challenges = Svc::Get<DailyChallenges>();
  const DailyChallengeSet* today = challenges.TodaysChallenges();
  // Rows past the end of the set are passed null rather than skipped: with three rows and a set of
  // two, the row at index 2 gets null. Without a set, each row does.
  for (std::size_t i = 0; i < ChallengeItems.size(); ++i)
    if (ChallengeItem* row = ChallengeItems[i].Get())
      row->SetChallenge(today != nullptr && i < today->All.size() ? today->All[i].get() : nullptr);
  if (ChallengeItem* bonus = ChallengeItemBonus.Get()) {
    if (Text* title = bonus->Title.Get())
      title->SetText("Bonus: all three done, +" + std::to_string(challenges.Rewards().GetBonusReward()) + " XP");
    // A new day's list starts with the bonus still to earn.
    if (challenges.ReceivedDailyBonus()) {
      bonus->SetCompleted();
    } else {
      if (SimpleProgressBar* bar = bonus->ProgressBar.Get()) bar->SetByPercentage(0);
      if (Image* check = bonus->CheckIcon.Get()) check->GetGameObject().SetActive(false);
    }
  }
  // Raised here and not in Start, so the list cannot slide in before it was filled once.
  _started = true;
}

void DailyChallengePauseMenu::OnLoaded(const DailyChallengesLoadedEvent&) { Fill(); }

void DailyChallengePauseMenu::OnPause(const PauseEvent& event) {
  if (!_started) return;
  if (event.Paused)
    Show();
  else
    Hide();
}

namespace {
// The slide begins wherever the panel stands, because the getter reads its current position. The
// setter and getter use the RectTransform unchecked, which the test at the top allows; a panel
// without one gets an empty tween.
Tween SlideList(GameObject& panel, Vector2 to, float seconds) {
  RectTransform* rect = RectTransform::Of(panel);
  if (rect == nullptr) return {};
  return Tweens::Value(
             panel, [](GameObject& o) { return RectTransform::Of(o)->AnchoredPosition(); },
             [](GameObject& o, Vector2 p) { RectTransform::Of(o)->SetAnchoredPosition(p); }, to, seconds)
      .SetEase(Ease::OutQuint)
      .SetTimeBase(TimeBase::Real);
}
}  // namespace

void DailyChallengePauseMenu::Show() {
  GameObject* panel = UI.Get();
  if (panel == nullptr) return;
  // Activated before the slide, so that the list can be seen coming in.
  panel->SetActive(true);
  SlideList(*panel, {0, 0}, SLIDE_SECONDS);
}

void DailyChallengePauseMenu::Hide() {
  GameObject* panel = UI.Get();
  if (panel == nullptr) return;
  // The panel stays active until the slide out has ended. The callback holds a Ref, not the raw
  // pointer, because the panel may be gone by then.
  SlideList(*panel, {HIDDEN_X, 0}, SLIDE_SECONDS).OnComplete([ui = UI] {
    if (GameObject* p = ui.Get()) p->SetActive(false);
  });
}

bool DailyChallengePauseMenu::AllRowsComplete() const {
  // A row without a challenge (a day whose stored pick left the title data) holds the bonus back:
  // that day cannot have all three done.
  for (const Ref<ChallengeItem>& row : ChallengeItems) {
    const ChallengeItem* item = row.Get();
    if (item == nullptr || item->Challenge() == nullptr || !item->Challenge()->IsCompleted()) return false;
  }
  // With no rows the loop finds nothing incomplete, so an empty list must be refused here or it
  // would count as all done.
  return !ChallengeItems.empty();
}

void DailyChallengePauseMenu::OnProgress(const DailyChallengeProgressEvent& event) {
  if (event.Challenge == nullptr) return;
  // Rows are matched by definition id, not by pointer, so the event may carry another model object
  // of the same challenge; the row then takes that object.
  for (const Ref<ChallengeItem>& row : ChallengeItems)
    if (ChallengeItem* item = row.Get(); item && item->Challenge() && item->Challenge()->Definition.Id == event.Challenge->Definition.Id)
      item->SetChallenge(event.Challenge);
  // Tested after the rows were updated, so the event that completes the last open challenge
  // already counts.
  if (!AllRowsComplete()) return;
  if (ChallengeItem* bonus = ChallengeItemBonus.Get()) bonus->SetCompleted();
  AnalyticsEvent("Game_ChallengeCompleted")
      .AddString("challenge_id", "all_dailies")
      .AddInt("xp_reward", Svc::Get<DailyChallenges>().Rewards().GetBonusReward())
      .Send();
}

void DailyChallengePauseMenu::OnBonusReceived(const DailyChallengeBonusReceivedEvent&) {
  // The service's flag decides, not the mere arrival of the event.
  if (!Svc::Get<DailyChallenges>().ReceivedDailyBonus()) return;
  if (ChallengeItem* bonus = ChallengeItemBonus.Get()) bonus->SetCompleted();
}

}  // namespace hopscape
