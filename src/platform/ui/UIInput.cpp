/*
 * Queued pointer events become handler calls here. Process empties the queue and passes each event
 * to Down, Up, Move or Wheel, which find the target with Raycast, climb from it with FindHandler
 * and call the handlers through DeliverTo. Hover keeps the chain of entered objects in step with
 * the target. The press, click and drag targets are chosen in Down and live as Refs until Up
 * clears them, since handlers in between may destroy objects.
 */
#include "platform/ui/UIInput.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

namespace hopscape {

namespace {

template <class H>
bool HasHandler(const GameObject& object) {
  bool found = false;
  object.ForEachComponent([&](Component& c) {
    if (!found && c.IsActiveAndEnabled() && dynamic_cast<H*>(&c)) found = true;
  });
  return found;
}

/// The first object from `start` upwards with an active and enabled H, or null.
template <class H>
GameObject* FindHandler(GameObject* start) {
  // A disabled or inactive handler does not stop the climb, so an ancestor's handler gets the
  // event instead.
  for (GameObject* o = start; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr)
    if (HasHandler<H>(*o)) return o;
  return nullptr;
}

/// Calls `deliver` on every active and enabled H of `target`. The handlers are gathered first:
/// one may destroy another, or the object.
template <class H, class F>
void DeliverTo(GameObject* target, F&& deliver) {
  if (!target) return;
  Ref<Component> found[16];
  int n = 0;
  target->ForEachComponent([&](Component& c) {
    // At most 16 handlers of one object are gathered; any beyond that are not called.
    if (n < 16 && c.IsActiveAndEnabled() && dynamic_cast<H*>(&c)) found[n++] = &c;
  });
  // Checked again because an earlier handler may have destroyed or disabled this one.
  for (int i = 0; i < n; ++i)
    if (Component* c = found[i].Get(); c && c->IsActiveAndEnabled()) deliver(*dynamic_cast<H*>(c));
}

/// Sibling indices from the root down: a later path lies over an earlier one.
void HierarchyPath(const GameObject& object, std::vector<std::size_t>& path) {
  path.clear();
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) path.push_back(t->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
}

GameObject* ObjectOf(Graphic* graphic) { return graphic ? &graphic->GetGameObject() : nullptr; }

}  // namespace

UIInput::UIInput(World& world) : _world(world) {
  _hook = _world.Loop().AddHook(FramePhase::Input, [this] { Process(); });
}

// The hook's lambda holds this object, so it must not outlive it.
UIInput::~UIInput() { _world.Loop().RemoveHook(_hook); }

UIInput& UIInput::Current() { return World::Current().GetSystem<UIInput>(); }

Graphic* UIInput::Raycast(Vector2 screen) const {
  UISystem* system = UISystem::Find();
  if (!system) return nullptr;
  Graphic* best = nullptr;
  int bestOrder = 0;
  std::vector<std::size_t> bestPath, path;
  // The registry keeps no order, so every hit is compared with the best so far.
  for (Graphic* g : system->Graphics().Items()) {
    if (!g->IsRaycastHit(screen)) continue;
    const Canvas& root = g->GetCanvas()->RootCanvas();
    if (!root.IsActiveAndEnabled()) continue;
    const int order = root.SortingOrder();
    if (best && order < bestOrder) continue;
    HierarchyPath(g->GetGameObject(), path);
    // Paths compare lexicographically: a child at {0,2,1} beats its parent at {0,2}, and a later
    // sibling at {0,3} beats both.
    if (!best || order > bestOrder || path > bestPath) {
      best = g;
      bestOrder = order;
      bestPath.swap(path);
    }
  }
  return best;
}

PointerEventData UIInput::Event(Vector2 screen, float notches) const {
  PointerEventData e;
  e.Position = screen;
  e.PressPosition = _down ? _pressPosition : screen;
  e.Delta = _hasLast ? screen - _lastPosition : Vector2{};
  e.ScrollDelta = notches;
  return e;
}

void UIInput::Process() {
  if (_queue.empty()) return;
  // Brings the canvases up to a changed screen before any hit test.
  if (UISystem* system = UISystem::Find()) system->SyncScreen();
  // Swapped out: a handler may report more events, which wait for the next frame.
  _delivering.swap(_queue);
  for (const Queued& q : _delivering) {
    switch (q.What) {
      case Kind::Down: Down(q.Position); break;
      case Kind::Up: Up(q.Position); break;
      case Kind::Move: Move(q.Position); break;
      case Kind::Scroll: Wheel(q.Position, q.Notches); break;
    }
    // Set only after delivery, so Event measures Delta from the previous event: going from
    // (100,50) to (100,62) gives (0,12).
    _lastPosition = q.Position;
    _hasLast = true;
  }
  _delivering.clear();
}

void UIInput::Down(Vector2 screen) {
  if (_down) Up(screen);  // a lost release: finish the old press first
  Hover(ObjectOf(Raycast(screen)), screen);
  _down = true;
  _pressPosition = screen;
  _dragging = false;
  _clickable = true;
  const PointerEventData event = Event(screen);
  const Ref<GameObject> hit = _hovered;
  GameObject* pressed = FindHandler<IPointerDownHandler>(hit.Get());
  DeliverTo<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
  // The handlers may have destroyed what was hit; look again through the Ref.
  _click = FindHandler<IPointerClickHandler>(hit.Get());
  // Without a down handler the click object holds the press, so Pressed reports it and it can
  // still hear the release.
  _press = pressed ? Ref<GameObject>(pressed) : _click;
  _drag = FindHandler<IDragHandler>(hit.Get());
}

void UIInput::Move(Vector2 screen) {
  Hover(ObjectOf(Raycast(screen)), screen);
  if (!_down) return;
  const PointerEventData event = Event(screen);
  // Distance is taken from the press point, not the last move: pressed at (100,100), a move to
  // (106,108) is exactly 10 pixels and starts the drag.
  if (!_dragging && _drag && (screen - _pressPosition).Magnitude() >= DRAG_THRESHOLD) {
    _dragging = true;
    _clickable = false;
    if (_press && _press != _drag) {
      DeliverTo<IPointerUpHandler>(_press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
      // Cleared so that Up does not release it a second time. When one object holds both press and
      // drag, its release waits for Up.
      _press = {};
    }
    DeliverTo<IBeginDragHandler>(_drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
  }
  // The move that starts a drag also lands here, so OnDrag follows OnBeginDrag with the same
  // event.
  if (_dragging) DeliverTo<IDragHandler>(_drag.Get(), [&](IDragHandler& h) { h.OnDrag(event); });
}

void UIInput::Up(Vector2 screen) {
  if (!_down) return;
  // Built while _down is still set, so the event carries the real press position.
  const PointerEventData event = Event(screen);
  _down = false;
  const Ref<GameObject> press = _press, click = _click, drag = _drag;
  const bool clickable = _clickable && !_dragging, dragging = _dragging;
  // Reset before any handler runs, so handlers already see the pointer as released.
  _press = _click = _drag = {};
  _dragging = false;
  DeliverTo<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
  if (clickable && click) {
    // Cast again after the up handlers, which may have changed what lies under the pointer.
    GameObject* releasedOn = FindHandler<IPointerClickHandler>(ObjectOf(Raycast(screen)));
    if (releasedOn && releasedOn == click.Get())
      DeliverTo<IPointerClickHandler>(releasedOn, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
  }
  if (dragging) DeliverTo<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(event); });
  // Click and drag handlers may have hidden or moved objects, so the hover is refreshed last.
  Hover(ObjectOf(Raycast(screen)), screen);
}

void UIInput::Wheel(Vector2 screen, float notches) {
  Hover(ObjectOf(Raycast(screen)), screen);
  const PointerEventData event = Event(screen, notches);
  DeliverTo<IScrollHandler>(FindHandler<IScrollHandler>(_hovered.Get()), [&](IScrollHandler& h) { h.OnScroll(event); });
}

void UIInput::Hover(GameObject* over, Vector2 screen) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* o = over; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr)
    chain.emplace_back(o);
  const PointerEventData event = Event(screen);
  // The new chain is stored before any handler runs. Only the difference is told: going from a
  // button to its sibling exits one and enters the other, while their shared parents hear nothing.
  // A null target exits everything.
  const std::vector<Ref<GameObject>> before = std::move(_inside);
  _inside = chain;
  _hovered = over;
  for (const Ref<GameObject>& o : before)
    if (std::find(chain.begin(), chain.end(), o) == chain.end())
      DeliverTo<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
  for (const Ref<GameObject>& o : chain)
    if (std::find(before.begin(), before.end(), o) == before.end())
      DeliverTo<IPointerEnterHandler>(o.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
}

}  // namespace hopscape
