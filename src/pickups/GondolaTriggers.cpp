/*
 * Turns collider overlaps into one event per visit by counting in each trigger. With two
 * colliders, the count going 0 to 1 reports entering, 1 to 2 and 2 to 1 are silent, and 1 to 0
 * reports leaving. An exit at 0 is ignored, so the count never goes negative.
 */
#include "pickups/GondolaTriggers.h"

#include "core/Events.h"
#include "core/GondolaEvents.h"

namespace hopscape {

namespace {

/// Counts one more collider in; true for the first.
bool CameIn(int& inside) { return inside++ == 0; }
/// Counts one collider out; true for the last.
bool WentOut(int& inside) { return inside > 0 && --inside == 0; }

}  // namespace

void GondolaTopSurfaceTrigger::OnTriggerEnter2D(Collider2D&) {
  if (CameIn(_inside)) Svc::Get<Events>().Dispatch(GondolaTopSurfaceEvent{{}, true});
}

void GondolaTopSurfaceTrigger::OnTriggerExit2D(Collider2D&) {
  if (WentOut(_inside)) Svc::Get<Events>().Dispatch(GondolaTopSurfaceEvent{{}, false});
}

void GondolaTopZoneTrigger::OnTriggerEnter2D(Collider2D&) {
  if (CameIn(_inside)) Svc::Get<Events>().Dispatch(GondolaTopZoneEvent{{}, true});
}

void GondolaTopZoneTrigger::OnTriggerExit2D(Collider2D&) {
  if (WentOut(_inside)) Svc::Get<Events>().Dispatch(GondolaTopZoneEvent{{}, false});
}

void GondolaTouchEventTrigger::OnTriggerEnter2D(Collider2D&) {
  if (CameIn(_inside)) Svc::Get<Events>().Dispatch<GondolaTouchEvent>();
}

// Sends nothing, but must still count down, or no later touch would be the first.
void GondolaTouchEventTrigger::OnTriggerExit2D(Collider2D&) { WentOut(_inside); }

}  // namespace hopscape
