#include "pickups/GondolaTriggers.h"

#include "core/Events.h"
#include "pickups/GondolaEvents.h"

namespace hopscape {

void GondolaTopSurfaceTrigger::OnTriggerEnter2D(Collider2D&) { Svc::Get<Events>().Dispatch(GondolaTopSurfaceEvent{{}, true}); }

void GondolaTopSurfaceTrigger::OnTriggerExit2D(Collider2D&) { Svc::Get<Events>().Dispatch(GondolaTopSurfaceEvent{{}, false}); }

void GondolaTopZoneTrigger::OnTriggerEnter2D(Collider2D&) { Svc::Get<Events>().Dispatch(GondolaTopZoneEvent{{}, true}); }

void GondolaTopZoneTrigger::OnTriggerExit2D(Collider2D&) { Svc::Get<Events>().Dispatch(GondolaTopZoneEvent{{}, false}); }

void GondolaTouchEventTrigger::OnTriggerEnter2D(Collider2D&) { Svc::Get<Events>().Dispatch<GondolaTouchEvent>(); }

}  // namespace hopscape
