#pragma once
// What UIInput tells the components under the pointer. A component takes an event by deriving
// from its handler; the event goes to the first object, from the one hit upwards, that has an
// active and enabled handler of that kind (so a button hears a press on its label).

#include "platform/engine/Vector.h"

namespace hopscape {

/// One pointer event. Positions are screen pixels from the bottom-left corner, y up.
struct PointerEventData {
  Vector2 Position;
  /// Where the pointer went down (the current position when it is not down).
  Vector2 PressPosition;
  /// Movement since the previous event, screen pixels.
  Vector2 Delta;
  /// Wheel notches, positive when turned away from the user (scroll toward the top).
  float ScrollDelta = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

/// Heard by the object that heard the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

/// A press and a release on the same object, without a drag between them.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

/// Drags start once a pressed pointer moves past UIInput::DRAG_THRESHOLD.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& event) = 0;
};

}  // namespace hopscape
