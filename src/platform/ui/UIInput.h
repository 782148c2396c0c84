#pragma once
// UIInput: routes the pointer to the UI, as a world system. The front end (and tests) report
// pointer presses, releases, moves and wheel turns at screen positions; they are delivered in
// order in the next Input phase of the frame loop.
//
// The pointer hits the topmost graphic that takes input (Graphic::IsRaycastHit) under it:
// canvases of a higher sorting order lie over lower ones, and within a canvas later objects in
// the hierarchy lie over earlier ones (children over parents, later siblings over earlier).
// From the graphic hit, each event goes up to the first object with a handler for it
// (PointerEvents.h):
//   - a press goes to the down handler; the object that heard it hears the release;
//   - a click goes to the click handler when press and release hit the same one and no drag
//     came between;
//   - moving a pressed pointer past DRAG_THRESHOLD starts a drag on the nearest drag handler,
//     which then hears the moves; a press it takes over is released without a click;
//   - enter and exit follow the objects the pointer is over.
// One pointer is routed (a mouse, or the first finger).

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/engine/World.h"
#include "platform/ui/PointerEvents.h"

namespace hopscape {

class Graphic;

class UIInput final : public WorldSystem {
 public:
  /// Screen pixels a pressed pointer moves before it counts as a drag.
  static constexpr float DRAG_THRESHOLD = 10;

  /// Hooks into the world's Input phase. Built by World::GetSystem.
  explicit UIInput(World& world);
  ~UIInput() override;
  UIInput(const UIInput&) = delete;
  UIInput& operator=(const UIInput&) = delete;

  /// The current world's pointer router, built on first use.
  static UIInput& Current();

  /// Reports pointer events at screen positions (pixels from the bottom-left, y up); they are
  /// delivered in the next Input phase.
  void PointerDown(Vector2 screen) { _queue.push_back({Kind::Down, screen, 0}); }
  void PointerUp(Vector2 screen) { _queue.push_back({Kind::Up, screen, 0}); }
  void PointerMove(Vector2 screen) { _queue.push_back({Kind::Move, screen, 0}); }
  /// A wheel turn of `notches` (positive away from the user) with the pointer at `screen`.
  void Scroll(Vector2 screen, float notches) { _queue.push_back({Kind::Scroll, screen, notches}); }
  /// Down and up at one position (the autopilot taps buttons with it).
  void Tap(Vector2 screen) {
    PointerDown(screen);
    PointerUp(screen);
  }

  /// The topmost graphic that takes input at a screen point, or null; answered now.
  Graphic* Raycast(Vector2 screen) const;
  /// True when the pointer at `screen` would land on the UI (the front end then keeps the tap
  /// from the game).
  bool IsPointerOverUI(Vector2 screen) const { return Raycast(screen) != nullptr; }

  /// The object holding the press, the drag, and the one the pointer is over (or null).
  GameObject* Pressed() const { return _press.Get(); }
  GameObject* Dragged() const { return _drag.Get(); }
  GameObject* Hovered() const { return _hovered.Get(); }

  /// Delivers the waiting events now; the Input phase calls it.
  void Process();

 private:
  enum class Kind : std::uint8_t { Down, Up, Move, Scroll };
  struct Queued {
    Kind What;
    Vector2 Position;
    float Notches;
  };

  void Down(Vector2 screen);
  void Up(Vector2 screen);
  void Move(Vector2 screen);
  void Wheel(Vector2 screen, float notches);
  void Hover(GameObject* over, Vector2 screen);
  PointerEventData Event(Vector2 screen, float notches = 0) const;

  World& _world;
  int _hook = 0;
  std::vector<Queued> _queue;
  std::vector<Queued> _delivering;
  bool _down = false;
  bool _clickable = false;
  bool _dragging = false;
  Vector2 _pressPosition;
  Vector2 _lastPosition;
  bool _hasLast = false;
  Ref<GameObject> _press;  // heard the press; hears the release
  Ref<GameObject> _click;  // would hear the click
  Ref<GameObject> _drag;   // would hear, or hears, the drag
  Ref<GameObject> _hovered;
  std::vector<Ref<GameObject>> _inside;  // objects entered and not yet exited, innermost first
};

}  // namespace hopscape
