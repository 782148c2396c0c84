#include "ui/TutorialDialog.h"

#include "backend/AnalyticsEvent.h"
#include "ui/LayoutGroupRefresher.h"

namespace hopscape {

void TutorialDialog::Start() {
  AnalyticsEvent("GameUI_FUEShow").Send();
  LayoutGroupRefresher::RefreshVertical(GetGameObject());
}

void TutorialDialog::Button_Okay() {
  // Once only: a second tap before the dialog is gone must not report it twice.
  if (CompletionTask().IsCompleted()) return;
  AnalyticsEvent("GameUI_FUEComplete").Send();
  Close(true);
}

}  // namespace hopscape
