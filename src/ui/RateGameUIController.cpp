/*
 * All three buttons close with true, so the panel's result says that it was answered, not how; the
 * choice itself is kept by RateGame, which is told before the closing.
 */
#include "ui/RateGameUIController.h"

#include "core/Svc.h"
#include "ui/LayoutGroupRefresher.h"
#include "ui/RateGame.h"

namespace hopscape {

void RateGameUIController::Start() { LayoutGroupRefresher::RefreshBoth(GetGameObject()); }

void RateGameUIController::UserSelectReview() {
  Svc::Get<RateGame>().UserSelectReview();
  Close(true);
}

void RateGameUIController::UserSelectNever() {
  Svc::Get<RateGame>().UserSelectNever();
  Close(true);
}

void RateGameUIController::UserSelectLater() {
  Svc::Get<RateGame>().UserSelectLater();
  Close(true);
}

}  // namespace hopscape
