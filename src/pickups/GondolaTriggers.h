#pragma once
// The gondolas' trigger areas. Each reports to the event bus as the goat enters or leaves it;
// none checks who it was: the stage's collision layers let only the goat reach them. The goat
// is several colliders (its body and its hit boxes), so an area reports when the first of them
// comes in and when the last one leaves.

#include "platform/engine/Component.h"
#include "platform/physics/TriggerListener.h"

namespace hopscape {

/// On a gondola's top surface: GondolaTopSurfaceEvent on entering (true) and leaving (false).
class GondolaTopSurfaceTrigger final : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  int _inside = 0;  // colliders overlapping now
};

/// Above a gondola: GondolaTopZoneEvent on entering (true) and leaving (false).
class GondolaTopZoneTrigger final : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  int _inside = 0;
};

/// Around a gondola: GondolaTouchEvent on entering.
class GondolaTouchEventTrigger final : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  int _inside = 0;
};

}  // namespace hopscape
