#include "round/HUDView.h"

#include <string>

#include "core/SceneSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "round/TimeTracker.h"

namespace hopscape {

// The timer's hook into this HUD. A weak handle, so a timer outliving the HUD calls nothing; and
// a named type, so the HUD can tell whether the timer still shows its time here.
struct HUDView::TimerDisplay {
  Ref<HUDView> Hud;
  void operator()(int seconds) const {
    if (HUDView* hud = Hud.Get()) hud->UpdateTime(seconds);
  }
};

HUDView* HUDView::Instance() { return SceneSingleton<HUDView>::Instance(); }

void HUDView::Awake() {
  SceneSingleton<HUDView>::Claim(*this, "HUDView");
}

void HUDView::Start() { Show(false); }

void HUDView::OnEnable() { ConnectTimer(); }

void HUDView::OnDisable() { DisconnectTimer(); }

void HUDView::OnDestroy() {
  DisconnectTimer();
  SceneSingleton<HUDView>::Release(*this);
}

void HUDView::ConnectTimer() {
  TimeTracker* timer = TimeTracker::Instance();
  if (!timer) return;
  timer->OnTimeShown = TimerDisplay{Ref<HUDView>(this)};
  // Shown again in the middle of a round (after a meme): the running time at once, not a frame late.
  if (const int seconds = timer->CurrentRoundTimeElapsedInt(); seconds >= 0) UpdateTime(seconds);
}

void HUDView::DisconnectTimer() {
  TimeTracker* timer = TimeTracker::Instance();
  if (!timer) return;
  const auto* display = timer->OnTimeShown.target<TimerDisplay>();
  // Another HUD may have taken the display over since; that one stays.
  if (display && display->Hud == this) timer->OnTimeShown = nullptr;
}

void HUDView::Reset() {
  _shownSeconds.reset();
  UpdateTime(0);
}

void HUDView::UpdateTime(int seconds) {
  if (_shownSeconds == seconds) return;
  hopscape::Text* text = Text.Get();
  if (!text) return;
  text->SetText(std::to_string(seconds));
  _shownSeconds = seconds;
}

void HUDView::Show(bool show) { GetGameObject().SetActive(show); }

void HUDView::ShowText(bool show) {
  if (hopscape::Text* text = Text.Get()) text->GetGameObject().SetActive(show);
}

void HUDView::ShowRandomIcon(bool show) {
  if (GameObject* icon = RandomIcon.Get()) icon->SetActive(show);
}

bool HUDView::IsShown() const { return GetGameObject().ActiveSelf(); }

}  // namespace hopscape
