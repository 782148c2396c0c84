#pragma once
// The gondolas' trigger areas. Each reports to the event bus as a collider enters or leaves it;
// none checks who it was: the stage's collision layers let only the goat reach them.

#include "platform/engine/Component.h"
#include "platform/physics/TriggerListener.h"

namespace hopscape {

/// On a gondola's top surface: GondolaTopSurfaceEvent on entering (true) and leaving (false).
class GondolaTopSurfaceTrigger final : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

/// Above a gondola: GondolaTopZoneEvent on entering (true) and leaving (false).
class GondolaTopZoneTrigger final : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

/// Around a gondola: GondolaTouchEvent on entering.
class GondolaTouchEventTrigger final : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hopscape
