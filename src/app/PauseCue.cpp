/*
 * Opens the pause menu once and tells when a screenshot due later can be taken although game time
 * stands still.
 */
#include "app/PauseCue.h"

#include "core/IPauseMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace hopscape {

void PauseCue::Check(const Clock& clock) {
  if (!_at || clock.GameTime() < *_at - 1e-9) return;
  _at.reset();
  IPauseMenu* menu = IPauseMenu::Current();
  if (!menu) {
    Log::Warning("--pause-at: there is no pause menu to open");
    return;
  }
  if (!menu->Paused()) menu->Pause({});
  // Real time, because the settling wait must go on while game time is stopped.
  _pausedAtReal = clock.RealTime();
}

bool PauseCue::ShotDue(double shotAt, const Clock& clock) const {
  if (!_pausedAtReal || clock.GameTime() >= shotAt - 1e-9) return false;
  const IPauseMenu* menu = IPauseMenu::Current();
  return menu && menu->Paused() && clock.RealTime() >= *_pausedAtReal + SETTLE_SECONDS;
}

}  // namespace hopscape
